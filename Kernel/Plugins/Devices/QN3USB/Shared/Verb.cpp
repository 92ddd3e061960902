#include "Verb.h"

#include "Platform/Text.h"

#include <utility>

namespace omvi::usb
{

Verb VerbOf(std::string_view name)
{
    static constexpr std::pair<std::string_view, Verb> kVerbs[] = {
        {"doaccept", Verb::Acceptance}, {"doconst", Verb::Constancy},           {"doservice", Verb::Service},
        {"dooem", Verb::Oem},           {"showlastparam", Verb::ShowLastParam}, {"showprops", Verb::ShowProps},
        {"config", Verb::Config},       {"dotemplate", Verb::Template},
    };
    for (const auto& [verbName, verb] : kVerbs)
        if (EqualsIgnoreCase(name, verbName))
            return verb;
    return Verb::Standard;
}

} // namespace omvi::usb
