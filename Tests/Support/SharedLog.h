#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// For tests of a log that several programs write at once.

namespace omvi
{

/// Starts `program` of the program folder once for each writer, with `arguments` (if any), the writer's number, `count`
/// and the name of an event on its command line, and sets the event once all have started, so that they write at once.
/// Returns their exit codes once each has ended.
std::vector<DWORD> RunWritersAtOnce(const std::string& program, const std::string& arguments,
                                    const std::vector<int>& writers, int count);

/// In a program that `RunWritersAtOnce` starts: whether it was given `arguments` arguments and the event's name after
/// them, and the event was set within a minute, so that it may now write.
bool WaitForStart(int argc, char** argv, int arguments);

/// A line that a writer wrote: who, and its number among this writer's lines.
struct WrittenLine
{
    int writer;
    int number;
};

/// What several writers left in one text of lines that end in "\r\n": the numbers of each one's lines in the order in
/// which they stand, and the lines that `read` takes for nobody's, since none of them wrote such a line whole. `read`
/// may give a line that belongs there but to none of the writers, such as what the file held before, as writer 0.
struct WritersLines
{
    std::map<int, std::vector<int>> numbers;
    std::vector<std::string> broken;

    /// Whether the writer's lines are all there, 0 to `count` - 1, each once and in its order.
    bool HasAll(int writer, int count) const;
};

WritersLines ReadWritersLines(std::string_view text,
                              const std::function<std::optional<WrittenLine>(const std::string&)>& read);

} // namespace omvi
