/*
 * Resolves the computer's own host name and writes the first IPv4 result as dotted text; a failed
 * lookup gives an empty string.
 */
#include "platform/sys/HostAddress.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

namespace sys {

QString hostIPv4()
{
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* list = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &list) != 0 || !list)
        return {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(list->ai_addr);
    // s_addr is in network byte order, so its bytes in memory are already the four parts in
    // written order on any machine.
    const auto* b = reinterpret_cast<const unsigned char*>(&in->sin_addr.s_addr);
    const QString text = QString::asprintf("%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
    freeaddrinfo(list);
    return text;
}

} // namespace sys
