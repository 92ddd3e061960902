#include "LastParams.h"

#include "DateTime.h"
#include "XmlView.h"

#include "Common/Plugin/HostWindow.h"
#include "Common/Plugin/TakeType.h"
#include "Platform/Text.h"

namespace omvi
{
namespace
{

constexpr std::pair<std::string_view, Verb> kVerbNames[] = {
    {"doaccept", Verb::Acceptance},
    {"doconst", Verb::Constancy},
    {"doservice", Verb::Service},
    {"dooem", Verb::Oem},
    {"showlastparam", Verb::ShowLastParam},
    {"showprops", Verb::ShowProps},
    {"dotemplate", Verb::Template},
    {"config", Verb::Config},
    {"configure_name", Verb::ConfigureName},
    {"configure_network", Verb::ConfigureNetwork},
    {"add_new_modality", Verb::AddNewModality},
    {"show_details", Verb::ShowDetails},
    {"show_details_ext", Verb::ShowDetailsExt},
    {"doswupdate", Verb::SoftwareUpdate},
    {"delete_modality", Verb::DeleteModality},
};

Verb VerbNamed(const std::string& name)
{
    for (const auto& [verbName, verb] : kVerbNames)
        if (EqualsIgnoreCase(name, verbName))
            return verb;
    return Verb::Standard;
}

} // namespace

CLastParams CLastParams::Parse(const std::string& text)
{
    const XmlView root = XmlView::Parse(text);
    CLastParams request;
    request.verb = VerbNamed(root.Text("verb"));
    request.window = static_cast<HWND>(LongToHandle(root.Number("hwnd")));
    request.windowRect = {root.Number("left"), root.Number("top"), root.Number("right"), root.Number("bottom")};
    request.servicePasswordChecked = root.Flag("servicepasschecked");

    const XmlView patient = root.Child("/LASTPARAM/PATIENT");
    request.patient.lastName = patient.Text("lastname");
    request.patient.firstName = patient.Text("firstname");
    request.patient.externalId = patient.Text("externalid");
    if (const std::optional<std::string> dateOfBirth = patient.Attribute("dateofbirth"))
        request.patient.dateOfBirth = ParseIsoDateTime(*dateOfBirth).value_or(OleDate::Now());

    if (const XmlView modality = root.Child("/LASTPARAM/MODALITY"))
    {
        request.deviceId = modality.Text("id");
        request.takeType = PadToTwoChars(modality.Text("taketype"));
        request.SetRegio(modality.Text("regio"));
        request.orientation = modality.Number("orientation");
    }
    request.extension = root.Child("/LASTPARAM/EXTENSION").Xml();
    return request;
}

HWND CLastParams::GetHostWindow() const
{
    return omvi::GetHostWindow(window, IsForExam());
}

void CLastParams::SetRegio(const std::string& text)
{
    region = PadToTwoChars(text);
}

} // namespace omvi
