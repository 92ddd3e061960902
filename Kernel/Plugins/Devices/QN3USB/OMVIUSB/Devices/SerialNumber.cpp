#include "SerialNumber.h"

#include "PluginLog.h"

namespace omvi::usb
{
namespace
{

constexpr size_t kFieldLength = 16;
constexpr char kLettersAndDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

std::nullopt_t Reject(const char* verdict, const std::string& text, const char* cause)
{
    LogError("%s sensor serial (%s) - cause: %s.", verdict, text.c_str(), cause);
    return std::nullopt;
}

} // namespace

std::optional<std::string> CheckQuellarSerial(const std::string& text)
{
    if (text.size() != kSerialLength)
        LogWarning(
            "Questionable sensor serial (%s) - cause: Serial fails length requirements: Required %zu, found %zu.",
            text.c_str(), kSerialLength, text.size());

    const size_t start = text.find('0');
    if (start == text.npos)
        return Reject("Unable to find", text, "Can't find leading '0'");
    if (start + kSerialLength > kFieldLength || text.size() < kSerialLength)
        return Reject("Corrupt", text, "Serial too short");

    const std::string serial = text.substr(text.size() - kSerialLength);
    if (serial.find_first_not_of(kLettersAndDigits) != serial.npos)
        return Reject("Corrupt", text, "Serial holds other characters than letters and digits");
    return serial;
}

} // namespace omvi::usb
