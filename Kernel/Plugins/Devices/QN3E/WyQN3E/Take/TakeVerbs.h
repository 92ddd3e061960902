#pragma once

#include "VerbContext.h"

namespace omvi
{

// How a take went is told to its receiver, not by the result: only `DoOEM` has its caller waiting for that.

/// Into VANTIRO's exam.
HRESULT DoStandard(VerbContext& context);
/// The same, into the empty window that is selected in the exam.
HRESULT DoTemplate(VerbContext& context);
/// Into the OEM result file. Anything but success gives `kCancelled`, and no file.
HRESULT DoOEM(VerbContext& context);
/// An acceptance or a constancy test.
HRESULT DoService(VerbContext& context);
HRESULT DoServiceDialog(VerbContext& context);

} // namespace omvi
