/*
 * A once_flag guards WSAStartup, whose result is kept, so each call after a failed start throws
 * the same error again without another attempt.
 */
#include "post/SocketStart.h"

#if defined(_WIN32)
#include <mutex>
#include <system_error>

#include <winsock2.h>
#endif

namespace brikon {

void StartSockets() {
#if defined(_WIN32)
    static std::once_flag started;
    static int failure = 0;
    std::call_once(started, [] {
        WSADATA data{};
        failure = WSAStartup(MAKEWORD(2, 2), &data);
    });
    if (failure != 0) {
        throw std::system_error(failure, std::system_category(), "Windows Sockets cannot start");
    }
#endif
}

}  // namespace brikon
