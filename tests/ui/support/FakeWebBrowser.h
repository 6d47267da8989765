#pragma once

#include "ui/platform/WebBrowser.h"

#include <QList>
#include <QObject>

#include <algorithm>
#include <QStringList>

namespace tarvel::test {

// A browser that records what it is asked to do; finish() plays the end of a
// load.
class FakeWebBrowser : public WebBrowser {
public:
    FakeWebBrowser(BrowserKind k, QWidget *parent) : WebBrowser(parent), kind(k) {}

    BrowserKind kind;
    QList<QUrl> visited;
    QStringList saved;

    void navigate(const QUrl &u) override
    {
        visited.append(u);
        current = u;
    }
    QUrl url() const override { return current; }
    void saveDocument(const QString &file) override { saved.append(file); }
    // Pages shown from memory, and where they were shown as from.
    QList<QByteArray> documents;
    void showDocument(const QUrl &u, const QByteArray &bytes) override
    {
        documents.append(bytes);
        current = u;
    }

    void finish(bool ok) { Q_EMIT documentComplete(ok); }

    QUrl current;
};

// Whether a web engine view exists below w (found by class name: the engine
// is a module the program loads, not linked into it).
inline bool hasWebEngineView(const QObject &w)
{
    const QList<QObject *> all = w.findChildren<QObject *>();
    return std::any_of(all.begin(), all.end(), [](const QObject *o) {
        return qstrcmp(o->metaObject()->className(), "QWebEngineView") == 0;
    });
}

// A factory for SearchPanel that keeps the browsers it made.
struct FakeBrowsers {
    QList<FakeWebBrowser *> made;

    WebBrowserFactory factory()
    {
        return [this](BrowserKind kind, QWidget *parent) {
            auto *b = new FakeWebBrowser(kind, parent);
            made.append(b);
            return b;
        };
    }
};

} // namespace tarvel::test
