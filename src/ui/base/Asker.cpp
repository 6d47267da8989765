/*
 * Runs an event handler's body and reports a TarvelError or standard exception it throws through
 * the virtual error box.
 */
#include "ui/base/Asker.h"

#include "core/base/TarvelError.h"

namespace tarvel {

bool Asker::guarded(QWidget *parent, const std::function<void()> &body)
{
    try {
        body();
        return true;
    } catch (const TarvelError &e) {
        error(parent, e.text());
    } catch (const std::exception &e) {
        error(parent, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

} // namespace tarvel
