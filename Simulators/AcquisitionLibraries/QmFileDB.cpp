#include "Platform/CurrentFolder.h"
#include "Script.h"

using namespace omvi;
using namespace omvi::acquisition;

extern "C" WORD WINAPI FDB_CheckVersion(WORD requested, WORD*)
{
    return Answer(__func__, std::to_string(requested), TRUE);
}

extern "C" WORD WINAPI FDB_Open()
{
    return Answer(__func__, "in " + CurrentFolder());
}

extern "C" WORD WINAPI FDB_Close()
{
    return Answer(__func__, "");
}
