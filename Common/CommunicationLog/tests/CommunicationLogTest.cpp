#include "Common/CommunicationLog/CommunicationLog.h"

#include "Platform/Process.h"
#include "Platform/Text.h"
#include "Tests/Support/SharedLog.h"
#include "Tests/Support/Workstation.h"
#include "WyXml.h"

#include <gmock/gmock.h>

#include <cstdio>

namespace omvi
{
namespace
{

TEST(CommunicationLog, ProgramsThatWriteOneLogAtOnceLoseNoEntryOfEachOther)
{
    const std::string path = ScratchFolder() + "SharedComm.xml";
    constexpr int kEntries = 100;
    const std::vector<int> writers{1, 2, 3};
    EXPECT_THAT(RunWritersAtOnce("CommunicationLogWriter.exe", Quoted(path), writers, kEntries), testing::Each(0u));

    // An entry is whole when its label and the copy of its document tell the same writer and number.
    CDOMDocument2Ex log;
    ASSERT_TRUE(log.Load(path));
    WritersLines entries;
    for (const XmlNode& entry : NodesOf(log.selectNodes("/COMMUNICATIONLOG/LOG")))
    {
        std::string label, copy;
        WrittenLine written{};
        log.GetNodeValueString(log.selectSingleNodeEx("@addinfo", entry), label);
        log.GetNodeValueString(log.selectSingleNodeEx("ENTRY", entry), copy);
        if (std::sscanf(label.c_str(), "writer %d entry %d", &written.writer, &written.number) == 2 &&
            label == Format("writer %d entry %d", written.writer, written.number) && copy == label)
            entries.numbers[written.writer].push_back(written.number);
        else
            entries.broken.push_back(label + " / " + copy);
    }
    EXPECT_THAT(entries.broken, testing::IsEmpty());
    for (const int writer : writers)
        EXPECT_TRUE(entries.HasAll(writer, kEntries))
            << "writer " << writer << " has " << entries.numbers[writer].size() << " entries";
}

} // namespace
} // namespace omvi
