#pragma once

namespace omvi
{

/// Throws the `CQmNetException` that names the Winsock error behind the context of the failed call.
[[noreturn]] void ThrowSocketError(const char* context, int winsockError);

} // namespace omvi
