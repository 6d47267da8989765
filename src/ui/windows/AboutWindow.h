#pragma once

#include <QWidget>

class QLabel;
class QFrame;
class QTextEdit;
class QToolButton;

namespace tarvel {

class AppContext;

// The about window: borderless, the product's name, version and maker lines
// from the language file beside the top-left part of the welcome picture.
// "More Information" grows it by a panel with the licence texts; becoming
// active collapses it again; a click on its background hides it.
class AboutWindow : public QWidget {
    Q_OBJECT
public:
    explicit AboutWindow(AppContext &ctx, QWidget *parent = nullptr);

    // Shows the window without blocking and brings it to the front.
    void open();

    int collapsedHeight() const { return m_collapsedHeight; }
    int expandedHeight() const { return m_expandedHeight; }
    bool hasPicture() const;

    // Activation: back to the collapsed height, the panel hidden.
    void collapse();
    // "More Information": shows the panel and grows the window to it, a
    // pixel at a time.
    void showMoreInformation();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setClientHeight(int height);
    void loadLicences();

    AppContext &m_ctx;
    QFrame *m_panel1;
    QFrame *m_panel2;
    QLabel *m_image;
    QToolButton *m_moreButton;
    QFrame *m_panelMore;
    QTextEdit *m_textBox;
    int m_collapsedHeight = 256;
    int m_expandedHeight = 256;
};

} // namespace tarvel
