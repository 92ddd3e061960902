#include "Common/Config/ConfigFile.h"

#include "Common/Config/LockFile.h"
#include "Platform/File.h"
#include "WyXml.h"

namespace omvi
{

bool ConfigFile::Load(CDOMDocument2Ex& document) const
{
    CLockFile lock{m_path, m_lockLimit};
    return !m_path.empty() && lock.Lock(true) && LoadOrCreate(document);
}

bool ConfigFile::Change(const Edit& edit) const
{
    CLockFile lock{m_path, m_lockLimit};
    CDOMDocument2Ex document;
    return !m_path.empty() && lock.Lock(true) && LoadOrCreate(document) && edit(document) && document.Save(m_path);
}

bool ConfigFile::LoadOrCreate(CDOMDocument2Ex& document) const
{
    return FileExists(m_path) ? document.Load(m_path) : document.Create("CONFIG") && document.Save(m_path);
}

} // namespace omvi
