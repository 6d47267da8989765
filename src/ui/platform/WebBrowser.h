#pragma once

#include <QByteArray>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

namespace tarvel {

// A browser of the lookup page: shows a local result page or a web page,
// reports when a document has finished loading and saves it to a file.
// The web view itself sits behind this so tests can use a fake.
class WebBrowser : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Loads an address or a local file (QUrl::fromLocalFile).
    virtual void navigate(const QUrl &url) = 0;
    // Shows a page held in memory as if it had been read from url (its
    // pictures are found next to it): for a page that could not be written.
    // Browsers that cannot do so show it as a data: address.
    virtual void showDocument(const QUrl &url, const QByteArray &bytes);
    // The current document's address; empty before the first navigation.
    virtual QUrl url() const = 0;
    // Saves the current document to file (a local path) as it was received,
    // replacing the file only once the whole document is written. Finishes
    // later; documentSaved tells how it went.
    virtual void saveDocument(const QString &file) = 0;

Q_SIGNALS:
    // A document finished loading; ok is false when the load failed (the
    // view then shows the engine's own error page).
    void documentComplete(bool ok);
    void documentSaved(const QString &file, bool ok);
    // A link of one of our pages that looks a word up was followed.
    void wordLinkActivated(const QString &word);
};

// What a browser shows: the program's own result pages (no scripts, no
// network) or ordinary web pages.
enum class BrowserKind { LocalPages, WebPages };

// Makes the browser for a page of the lookup page: a light HTML view for the
// local pages and the web engine for web pages, unless a test puts in its own.
using WebBrowserFactory = std::function<WebBrowser *(BrowserKind kind, QWidget *parent)>;

} // namespace tarvel
