#include "Simulators/Host/HostObject.h"

namespace omvi::host
{
namespace
{

class Application : public HostObject
{
public:
    explicit Application(SharedState& shared) : HostObject{shared, "Application"} {}

private:
    std::span<const DispatchMember> Members() const override
    {
        static const DispatchMember kMembers[] = {
            {1, "Exam", &Application::GetExam},
            {6, "Version", &Application::GetVersion},
            {10, "StatusText", nullptr, &Application::TakeText},
            {20, "CreateExam", &Application::CreateExam},
            {23, "NotifyImages", &Application::NotifyImages},
            {25, "CloseProgram", &Application::TakeText},
        };
        return kMembers;
    }

    Dispatch GetExam() const { return State().examIsOpen ? MakeExam(Shared()) : Dispatch{}; }
    std::string GetVersion() const { return State().version; }

    Scode CreateExam(Dispatch& exam)
    {
        State().examIsOpen = true;
        exam = GetExam();
        return {};
    }

    // All that becomes of these is the record of the call.
    Scode TakeText(const std::string&) { return {}; }
    Scode NotifyImages(long, long, long, const Dispatch&) { return {}; }
};

} // namespace

Dispatch MakeApplication(SharedState& shared)
{
    return Make<Application>(shared);
}

} // namespace omvi::host
