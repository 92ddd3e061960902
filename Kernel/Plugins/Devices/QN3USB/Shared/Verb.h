#pragma once

#include <string_view>

namespace omvi::usb
{

/// What a request asks for. The numbers appear in the logs.
enum class Verb
{
    Standard = 0,
    Acceptance = 1,
    Constancy = 2,
    Service = 3,
    Oem = 4,
    ShowLastParam = 5,
    ShowProps = 6,
    Config = 7,
    Template = 8,
};

/// Whatever is no other verb's name means the standard take.
Verb VerbOf(std::string_view name);

inline bool IsForExam(Verb verb)
{
    return verb == Verb::Standard || verb == Verb::Template;
}

inline bool IsForConstancyWindow(Verb verb)
{
    return verb == Verb::Acceptance || verb == Verb::Constancy || verb == Verb::Service;
}

} // namespace omvi::usb
