// The servers file under arbitrary bytes: parsing never crashes, and a list once read is
// written back so that reading it again gives the same list. The key file is fixed (a known
// key in the run's temporary folder), so sealed fields in the corpus can be opened.
//
// Input: the bytes of servers.txt.
#include "FuzzSupport.h"
#include "servers/PasswordProtection.h"
#include "servers/ServerList.h"

using fuzz::check;

namespace {
const PasswordProtection& protection() {
    static const PasswordProtection fixedKey = [] {
        QByteArray key;
        for (char b = 0; b < 32; ++b)
            key += char('k' + b);
        const QString path = fuzz::pathIn("servers.key");
        fuzz::writeFile(path, key);
        return PasswordProtection(path);
    }();
    return fixedKey;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ServerList list = parseServerList(QByteArrayView(data, qsizetype(size)), protection());
    QByteArray written;
    for (const ServerEntry& entry : list) {
        bool sealed = false;
        const QByteArray line = serverLine(entry, protection(), sealed);
        check(sealed && line.endsWith("\r\n") && line.count('\n') == 1);
        written += line;
    }
    check(parseServerList(written, protection()) == list);
    return 0;
}
