#pragma once

#include <QWidget>

namespace tarvel {

// The view that shows a result page (WebBrowser1). Result pages hold
// dictionary texts as they stand, so a view runs no scripts and fetches
// nothing from the network.
class ResultView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Shows a local HTML file; its images are taken from its folder.
    virtual void navigate(const QString &localPath) = 0;
    // The file shown last; empty before the first.
    virtual QString currentFile() const = 0;
};

// A plain HTML view: local files only, no scripts, no links followed.
class TextResultView : public ResultView {
    Q_OBJECT
public:
    explicit TextResultView(QWidget *parent = nullptr);

    void navigate(const QString &localPath) override;
    QString currentFile() const override { return m_file; }
    QString html() const;

private:
    class Browser;
    Browser *m_browser;
    QString m_file;
};

} // namespace tarvel
