#pragma once

#include "Base/CommandDocument.h"
#include "Take/ExamData.h"

namespace omvi::ctl
{

/// The take that an `EXAM` command describes; nothing without its `PATIENT`.
std::optional<CExamData> ReadExam(const CommandDocument& command);

/// The take that a `ScanData` command describes; nothing without its `WYUNIT` property.
std::optional<CExamData> ReadScan(const CommandDocument& command);

} // namespace omvi::ctl
