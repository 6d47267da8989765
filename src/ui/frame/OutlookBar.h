#pragma once

#include <QFrame>
#include <QList>
#include <QToolButton>

class QVBoxLayout;

namespace tarvel {

// A header of the navigation bar: a flat button that reports double-clicks.
class OutlookHeader : public QToolButton {
    Q_OBJECT
public:
    explicit OutlookHeader(QWidget *parent = nullptr);

Q_SIGNALS:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

// The outlook-style navigation bar: stacked headers; the active header opens
// and shows its large buttons, the headers after it sit at the bottom.
class OutlookBar : public QFrame {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 22;

    explicit OutlookBar(QWidget *parent = nullptr);

    OutlookHeader *addHeader(const QString &objectName, const QString &caption);
    // A large button (32 by 32 image, caption under it) under a header.
    QToolButton *addButton(OutlookHeader *header, const QString &objectName, const QString &caption,
                           const QIcon &icon);

    QList<OutlookHeader *> headers() const;
    QList<QToolButton *> buttons(OutlookHeader *header) const;
    OutlookHeader *activeHeader() const { return m_active; }
    // Opens a header; emits no signal.
    void setActiveHeader(OutlookHeader *header);
    // Paints the active header with the gradient background.
    void setActiveHeaderGradient();
    // Draws the buttons under a closed header once off screen, so that
    // opening it is quick.
    void prerenderSection(OutlookHeader *header);
    bool activeHeaderGradient() const { return m_gradient; }

Q_SIGNALS:
    // A header was clicked; the bar has already opened it.
    void headerClicked(tarvel::OutlookHeader *header);
    void headerDoubleClicked(tarvel::OutlookHeader *header);
    // A click on the bar itself, outside its headers and buttons.
    void barClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Section {
        OutlookHeader *header;
        QWidget *page;
        QVBoxLayout *buttons;
    };
    void updateLook();

    QVBoxLayout *m_layout;
    QList<Section> m_sections;
    OutlookHeader *m_active = nullptr;
    bool m_gradient = false;
    bool m_pressed = false;
};

} // namespace tarvel
