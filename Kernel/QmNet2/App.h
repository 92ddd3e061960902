#pragma once

#include "Codec/Logging.h"

#include "Common/Log/LogFile.h"

namespace omvi
{

/// The library's life in a process, from its first use until it is unloaded.
class CQmNet2App
{
public:
    static const CQmNet2App& Instance();

    const LogFile& Log() const { return m_log; }

private:
    CQmNet2App();
    ~CQmNet2App();

    void InitInstance();
    void ExitInstance();

    LogFile m_log;
};

} // namespace omvi
