// InstallStep LOG EXIT-CODE [WORD...]: appends a line with its words to LOG. While the file LOG.hold exists it does
// not end.

#include "Platform/File.h"
#include "Platform/Process.h"
#include "Platform/Text.h"

int main()
{
    using namespace omvi;
    const std::vector<std::string> arguments = ProgramArguments();
    std::string line;
    for (size_t index = 2; index < arguments.size(); ++index)
        line += (line.empty() ? "" : "|") + arguments[index];
    File::Append(arguments.at(0)).Write(AsBytes(line + '\n'));
    while (FileExists(arguments.at(0) + ".hold"))
        Sleep(10);
    return LeadingInt(arguments.at(1));
}
