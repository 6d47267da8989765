/*
 * Gives browsers without their own way to show a page from memory a fallback: the bytes,
 * base64-encoded, are shown as a data: address.
 */
#include "ui/platform/WebBrowser.h"

namespace tarvel {

void WebBrowser::showDocument(const QUrl &url, const QByteArray &bytes)
{
    Q_UNUSED(url);
    navigate(QUrl(QStringLiteral("data:text/html;base64,") + QString::fromLatin1(bytes.toBase64())));
}

} // namespace tarvel
