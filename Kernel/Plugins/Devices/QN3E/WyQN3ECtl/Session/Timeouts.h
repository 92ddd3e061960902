#pragma once

#include <chrono>

namespace omvi::ctl
{

using std::chrono::milliseconds;
using namespace std::chrono_literals;

/// How long a session waits where a packet's template does not say.
struct Timeouts
{
    milliseconds ready = 1s;             ///< For the state in which a request can be made.
    milliseconds previousFunction = 10s; ///< For the same, when another function may still be running.
    milliseconds settle = 1s;            ///< The pause after a take request and after a reset.
    milliseconds grant = 60s;            ///< For an image or an update to be granted.
    milliseconds alive = 20s;            ///< Of silence, before the device is asked for a sign of life.
    milliseconds noReply = 45s;          ///< Of silence, plus the network timeout, before it is given up.
    milliseconds statusPortAnswer = 5s;
    milliseconds updateOffer = 5s;
    milliseconds updateAnswer = 30s;
    milliseconds updateCancel = 100s;
};

} // namespace omvi::ctl
