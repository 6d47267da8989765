#pragma once

#include "core/base/TarvelError.h"

#include <cstring>

namespace tarvel::lookup {

template <typename OnLine>
void forEachLine(QFile &file, bool &utf8, OnLine onLine)
{
    constexpr qint64 kBlock = qint64(1) << 20;
    QByteArray buf;
    std::int64_t bufStart = 0; // file offset of buf[0]
    utf8 = false;
    bool first = true;
    if (!file.seek(0))
        throw TarvelError("700", {file.fileName()});
    for (;;) {
        const qsizetype keep = buf.size();
        buf.resize(keep + kBlock);
        const qint64 got = file.read(buf.data() + keep, kBlock);
        if (got < 0)
            throw TarvelError("700", {file.fileName()});
        buf.resize(keep + got);
        const bool atEnd = got == 0;
        qsizetype pos = 0;
        if (first && (buf.size() >= 3 || atEnd)) {
            first = false;
            if (buf.startsWith("\xEF\xBB\xBF")) {
                utf8 = true;
                pos = 3;
            }
        } else if (first) {
            continue; // fewer than three bytes so far: wait for the mark's decision
        }
        const char *data = buf.constData();
        const qsizetype n = buf.size();
        for (;;) {
            const void *nl = pos < n ? std::memchr(data + pos, '\n', static_cast<size_t>(n - pos)) : nullptr;
            if (!nl)
                break;
            const qsizetype end = static_cast<const char *>(nl) - data;
            qsizetype len = end - pos;
            if (len > 0 && data[end - 1] == '\r')
                --len;
            onLine(data + pos, len, bufStart + pos);
            pos = end + 1;
        }
        if (atEnd) {
            if (pos < n)
                onLine(data + pos, n - pos, bufStart + pos);
            return;
        }
        buf.remove(0, pos);
        bufStart += pos;
    }
}

} // namespace tarvel::lookup
