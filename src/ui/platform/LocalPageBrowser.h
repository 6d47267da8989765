#pragma once

#include "ui/platform/WebBrowser.h"

#include <QByteArray>
#include <QStringList>

class QTextBrowser;

namespace tarvel {

// The program's own result pages in a light HTML view (QTextBrowser): ready
// at once, runs no scripts and reads nothing but local files (file: and data:
// addresses). A page's pictures and style sheets are read only from regular
// files below the working folder or the page's own folder, within a size
// cap (see pageresources). Links to other local pages there are followed
// inside the view; any other link is ignored.
class LocalPageBrowser : public WebBrowser {
    Q_OBJECT
public:
    explicit LocalPageBrowser(QWidget *parent = nullptr);

    void navigate(const QUrl &url) override;
    void showDocument(const QUrl &url, const QByteArray &bytes) override;
    QUrl url() const override { return m_url; }
    // Writes the bytes the current document was read from.
    void saveDocument(const QString &file) override;

    QTextBrowser *view() const { return m_view; }

    // The folder whose files every page may read; the current directory
    // until it is set.
    void setWorkingFolder(const QString &folder);

    // Lays html out and paints it once off screen, as if it were at base, and
    // shows nothing of it: the fonts, fallback fonts, glyph images and
    // picture readers of the text it holds are then ready for a result page.
    // Does nothing once a page has been shown; no load is reported.
    void warmUp(const QUrl &base, const QString &html);

    // The text of a page's bytes, decoded as its <meta> charset says (code
    // page 936 for gbk, gb2312, gb18030; else UTF-8).
    static QString decodePage(const QByteArray &bytes);
    // The view knows no generated content: the text of a style sheet's
    // ".Class:before { content: "..." }" rules is put into the page, at the
    // start of every element of that class, with the rule's other
    // declarations as its style.
    static QString withGeneratedContent(const QString &html);

private:
    // Shows html (the text of bytes) as the document at url.
    void show(const QUrl &url, const QByteArray &bytes, const QString &html, bool ok);

    QStringList rootsFor(const QUrl &page) const;

    QTextBrowser *m_view;
    QString m_workingFolder;
    QUrl m_url;
    QByteArray m_bytes;
};

} // namespace tarvel
