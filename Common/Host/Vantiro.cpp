#include "Common/Host/Vantiro.h"

namespace omvi
{

RECT HostImageWindow::GetRectangle() const
{
    long left = 0, top = 0, width = 0, height = 0;
    Call(13, ByRef{left}, ByRef{top}, ByRef{width}, ByRef{height});
    return {left, top, left + width, top + height};
}

CVantiroAppDriver FindRunningVantiro()
{
    return CVantiroAppDriver{Dispatch::Running(kVantiroProgId).Object()};
}

HostExam GetVantiroExam(bool createIfMissing)
{
    const CVantiroAppDriver application = FindRunningVantiro();
    if (!application)
        return {};
    HostExam exam = application.GetExam();
    if (exam || !createIfMissing)
        return exam;
    const SCODE status = application.CreateExam(exam);
    return FAILED(status) || status == S_FALSE ? HostExam{} : exam;
}

} // namespace omvi
