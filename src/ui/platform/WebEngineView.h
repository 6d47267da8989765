#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace tarvel {

// The web engine's view as the web engine module makes it. The module is
// loaded the first time a web page is shown, so a start-up (and a lookup
// shown in the light view) never loads the web engine or sets up OpenGL for
// it. Header only: the program and the module share nothing else.
class WebEngineView {
public:
    virtual ~WebEngineView() = default;
    // The view's widget, a child of the parent it was made with.
    virtual QWidget *widget() = 0;
    virtual void navigate(const QUrl &url) = 0;
    virtual QUrl url() const = 0;
    // Writes the current document to file as received, replacing the file
    // only once the whole document is written; onSaved tells how it went.
    virtual void save(const QString &file) = 0;

    std::function<void(bool ok)> onLoaded;
    std::function<void(const QString &file, bool ok)> onSaved;
};

// The module's one entry point: a view for local pages (no scripts, no
// request beyond file: and data:) or for web pages.
using MakeWebEngineView = WebEngineView *(*)(bool localPages, QWidget *parent);

} // namespace tarvel

#define TARVEL_WEB_ENGINE_ENTRY "tarvel_make_web_engine_view"
