#include "Simulators/DnsSd/Script.h"

#include "Platform/File.h"
#include "Platform/Text.h"

namespace omvi::dnssd
{
namespace
{

/// A line for each announcement, with tabs between kind, type, name, host, hardware address and the TXT entries.
constexpr char kScriptFile[] = "C:\\announcements.txt";
constexpr size_t kFixedFields = 5;

} // namespace

void SetAnnouncements(const std::vector<Announcement>& announcements)
{
    std::string script;
    for (const Announcement& announcement : announcements)
    {
        script += announcement.kind;
        for (const std::string& field : {announcement.type, announcement.name, announcement.host, announcement.mac})
            script += '\t' + field;
        for (const std::string& entry : announcement.txt)
            script += '\t' + entry;
        script += '\n';
    }
    ReplaceWholeFile(kScriptFile, AsBytes(script));
}

std::vector<Announcement> GetAnnouncements()
{
    std::vector<Announcement> announcements;
    const Bytes script = FileExists(kScriptFile) ? ReadWholeFile(kScriptFile) : Bytes{};
    for (const std::string& line : Split(AsText(script), '\n'))
        if (const std::vector<std::string> fields = Split(line, '\t'); fields.size() >= kFixedFields)
            announcements.push_back({.name = fields[2],
                                     .host = fields[3],
                                     .mac = fields[4],
                                     .txt = {fields.begin() + kFixedFields, fields.end()},
                                     .kind = static_cast<Announcement::Kind>(line[0]),
                                     .type = fields[1]});
    return announcements;
}

} // namespace omvi::dnssd
