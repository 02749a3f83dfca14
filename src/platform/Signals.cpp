#include "platform/Signals.h"

#include <signal.h>

#include <csignal>

namespace tv {
namespace {
volatile std::sig_atomic_t g_stop = 0;
volatile std::sig_atomic_t g_raise = 0;

void onStop(int sig) { g_stop = sig; }
void onRaise(int) { g_raise = 1; }

void handle(int sig, void (*handler)(int)) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: a read waiting for a script line returns, and the loop sees the flag
    sigaction(sig, &sa, nullptr);
}
}  // namespace

void Signals::install() {
    handle(SIGTERM, onStop);
    handle(SIGINT, onStop);
    handle(SIGUSR1, onRaise);
}

int Signals::stopRequested() { return g_stop; }

bool Signals::takeRaiseRequest() {
    if (!g_raise) return false;
    g_raise = 0;
    return true;
}

void Signals::reset() {
    g_stop = 0;
    g_raise = 0;
}

}  // namespace tv
