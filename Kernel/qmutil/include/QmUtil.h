#pragma once

// The utility library. It keeps process-wide state without locks: call it from one thread at a time.

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace omvi
{

inline constexpr WORD kQmUtilVersion = 265;

// The room that output texts need, with their NUL.
inline constexpr size_t kDateTextSize = 11;
inline constexpr size_t kTimeTextSize = 9;
inline constexpr size_t kDateTimeTextSize = 20;
inline constexpr size_t kImageMarkSize = 52;
inline constexpr size_t kMarkVersionSize = 6;
inline constexpr size_t kTakeTypeDispSize = 5;

/// A range of values.
struct ScaleRecord
{
    int32_t from;
    int32_t to;
    int32_t count;

    bool operator==(const ScaleRecord&) const = default;
};

/// The messages of the window class "Gauge". The orientation and the widths travel in `wParam`, the rest in `lParam`.
enum GaugeMessage : UINT
{
    kGaugeSetRange = WM_USER,
    kGaugeGetRange,
    kGaugeSetPosition,
    kGaugeGetPosition,
    kGaugeSetOrientation,
    kGaugeGetOrientation,
    kGaugeSetForeground,
    kGaugeGetBackground, ///< Callers rely on the crossed order of the two colour getters.
    kGaugeSetBackground,
    kGaugeGetForeground,
    kGaugeSet3DWidth,
    kGaugeGet3DWidth,
    kGaugeSetBezelWidth,
    kGaugeGetBezelWidth,
    kGaugeAddToPosition,
};

/// The side from which a gauge fills.
enum GaugeOrientation : WORD
{
    kGaugeFromLeft,
    kGaugeFromRight,
    kGaugeFromBottom,
    kGaugeFromTop,
};

extern "C"
{

    // The library

    /// True for every version up to the library's own, which goes to `own` when that is given.
    BOOL WINAPI UTL_CheckVersion(WORD requested, WORD* own);
    /// The folder of "vantiro.ini", with its closing backslash. At first it is the library's own.
    void WINAPI UTL_SetIniPath(const char* folder);
    /// The product name in the program's version block.
    char* WINAPI UTL_GetAppName(char* name, int size);

    // Dates and times. Patterns look like "DD.MM.YYYY" and "HH:MM:SS"; without one, the user's layout is taken.

    /// Does nothing and returns 0.
    int WINAPI SetActTimeDate();
    void WINAPI GetActTime(BYTE* hour, BYTE* minute, BYTE* second);
    void WINAPI GetActDate(WORD* year, BYTE* month, BYTE* day);
    /// Each output may be null.
    void WINAPI GetActTimeDate(WORD* year, BYTE* month, BYTE* day, BYTE* hour, BYTE* minute, BYTE* second);
    BOOL WINAPI GetActTimeDateStr(char* text, const char* datePattern, const char* timePattern);
    BOOL WINAPI IsTime(BYTE hour, BYTE minute, BYTE second);
    /// A day from 1880 to today or, where allowed, all zeros.
    BOOL WINAPI IsDate(WORD year, BYTE month, BYTE day, BOOL allowEmpty);
    short WINAPI CompareTime(BYTE hour1, BYTE minute1, BYTE second1, BYTE hour2, BYTE minute2, BYTE second2);
    short WINAPI CompareDate(WORD year1, BYTE month1, BYTE day1, WORD year2, BYTE month2, BYTE day2);
    BOOL WINAPI TimeToStr(BYTE hour, BYTE minute, BYTE second, char* text, const char* pattern);
    BOOL WINAPI DateToStr(WORD year, BYTE month, BYTE day, char* text, const char* pattern);
    /// With a year of two digits, whatever the pattern says.
    BOOL WINAPI DateToStrShort(WORD year, BYTE month, BYTE day, char* text, const char* pattern);
    /// Tidies the date that is being typed into a control. True when `text` differs and should be written back.
    BOOL WINAPI GetDlgItemDateStr(HWND dialog, int item, char* text, const char* pattern, BOOL allowZeroDate);
    /// These check no ranges. A year from 1 to 99 lies in the 20th century.
    BOOL WINAPI StrToTime(BYTE* hour, BYTE* minute, BYTE* second, const char* text, const char* pattern);
    BOOL WINAPI StrToDate(WORD* year, BYTE* month, BYTE* day, const char* text, const char* pattern);
    /// Adds the days, then the months and years. Each output may be null.
    BOOL WINAPI CalcDate(WORD year, BYTE month, BYTE day, short years, short months, short days, WORD* newYear,
                         BYTE* newMonth, BYTE* newDay);

    // Files and texts

    /// Of the path's drive or share; of the current drive without a path.
    BOOL WINAPI getdiskfree(const char* path, DWORD* kilobytes);
    BOOL WINAPI getdisksize(const char* path, DWORD* kilobytes);
    /// Both leave a file alone that is its own target.
    BOOL WINAPI filecopy(const char* source, const char* target);
    BOOL WINAPI filemove(const char* source, const char* target);
    /// Keeps only the file's end, when that drops at least a kilobyte.
    BOOL WINAPI filecut(const char* file, int kilobytesToKeep);
    BOOL WINAPI lrename(const char* oldName, const char* newName);
    /// Creates the folder with all its parents.
    void WINAPI MakePath(const char* folder);
    /// Both terminate the target. Only 16 bits of `size` count.
    char* WINAPI lstrncpy(char* target, const char* text, int size);
    char* WINAPI lstrncat(char* target, const char* text, int size);
    /// Compares exactly `count` characters, past any NUL.
    short WINAPI lstrncmp(const char* text1, const char* text2, short count);
    BOOL WINAPI WritePrivateProfileInt(const char* section, const char* key, short value, const char* iniFile);
    /// The module's folder with its closing backslash. Returns its length.
    int WINAPI GetAppPath(char* path, HMODULE module, int size);
    /// Appends a line to the log, by default [DEBUG] LogFile. A maximum of 0 means none, a negative one 200 KB.
    BOOL WINAPI WriteErrorLog(const char* logFile, HMODULE textModule, UINT textId, int maxKilobytes, const char* path,
                              const char* message);

    // The serial switch program. There is one switch, number 1.

    /// The switch's number, or 0xFFFF.
    WORD WINAPI OpenSerialSwitch(HWND owner, const char* argument);
    BOOL WINAPI CloseSerialSwitch(WORD number);
    WORD WINAPI EnableComNotification(WORD number, DWORD unused);
    WORD WINAPI DisableComNotification(WORD number);

    // Image marks: "logo|version|state|origin|compression|factor|AO state|labeled" in a buffer of `kImageMarkSize`.
    // A setter first completes the mark; a change that would not fit is not made.

    void WINAPI UTL_InitMark(char* mark);
    BOOL WINAPI UTL_IsMarkInit(const char* mark);
    void WINAPI UTL_CopyMark(const char* source, char* target, int size);
    /// The first six fields, joined by blanks.
    void WINAPI UTL_GetDisplayMark(const char* mark, char* text, int size);
    void WINAPI UTL_SetLogo(char* mark, const char* logo);
    void WINAPI UTL_GetLogo(const char* mark, char* logo, int size);
    void WINAPI UTL_SetVersion(char* mark, const char* version);
    void WINAPI UTL_GetVersion(const char* mark, char* version);
    /// The state only moves on: 0, 1, 2. An unknown one reads as 3.
    void WINAPI UTL_SetState(char* mark, int state);
    void WINAPI UTL_GetState(const char* mark, int* state);
    void WINAPI UTL_SetOrigin(char* mark, int origin);
    void WINAPI UTL_GetOrigin(const char* mark, int* origin);
    /// An image that was compressed once stays marked so.
    void WINAPI UTL_SetCompressionType(char* mark, int type);
    void WINAPI UTL_GetCompressionType(const char* mark, int* compressed);
    /// Keeps the smallest factor ever given.
    void WINAPI UTL_SetCompressionFaktor(char* mark, WORD factor);
    void WINAPI UTL_SetAOState(char* mark, WORD state);
    void WINAPI UTL_GetAOState(const char* mark, WORD* state);
    void WINAPI UTL_SetLabeled(char* mark, int labeled);
    void WINAPI UTL_GetLabeled(const char* mark, int* labeled);

    // Take types: two characters of region and two of kind.

    /// These try the key prefix with the whole take type, with its kind, and with the kind's first letter.
    DWORD WINAPI UTL_GetPrivateProfileStringTakeType(const char* section, const char* keyPrefix, const char* takeType,
                                                     const char* defaultText, char* text, DWORD size,
                                                     const char* iniFile);
    int WINAPI UTL_GetPrivateProfileIntTakeType(const char* section, const char* keyPrefix, const char* takeType,
                                                int defaultValue, const char* iniFile);
    /// The form in which it is shown, with Universal tooth numbers when [Config] SchemeUS asks for them.
    char* WINAPI UTL_GetTakeTypeDisp(const char* takeType, char* text);

    // Message boxes. The text comes from the text server, else from the module's string table; the default caption is
    // the product name.

    BOOL WINAPI BoxInfo(HMODULE textModule, HWND owner, UINT textId, const char* caption);
    BOOL WINAPI BoxWarning(HMODULE textModule, HWND owner, UINT textId, const char* caption);
    BOOL WINAPI BoxError(HMODULE textModule, HWND owner, UINT textId, const char* caption);
    /// True for Yes.
    BOOL WINAPI BoxQuestion(HMODULE textModule, HWND owner, UINT textId, const char* caption);
    /// The argument, if any, takes the place of the text's first "%s".
    int WINAPI MyMessage(HMODULE textModule, HWND owner, UINT textId, const char* argument, const char* caption,
                         UINT flags);
    /// Asks once for the expected code or, without one, for the service code: [Config] ServiceCode.
    BOOL WINAPI CheckPassword(const char* caption, const char* expectedCode);

    // Progress

    /// Disables the owner until `EndProgressDialog`. Null while another one is open.
    HWND WINAPI StartProgressDialog(const char* caption, const char* line1, const char* line2, int range, HWND owner);
    /// Handles the thread's pending messages.
    void WINAPI ProgressYield(HWND dialog);
    void WINAPI ProgressDone(HWND dialog, int position);
    BOOL WINAPI IsProgressCancelled(HWND dialog);
    void WINAPI EndProgressDialog(HWND dialog, HWND owner);
    /// A "Gauge" window. A 0, or a colour of `CLR_INVALID`, keeps the default.
    HWND WINAPI CreateProgressBar(int range, WORD orientation, BOOL is3D, WORD width3D, WORD bezelWidth, HFONT font,
                                  COLORREF foreground, COLORREF background, const RECT* place, HWND parent);
    void WINAPI SetProgressPos(HWND bar, int value, BOOL isDelta);

    // Scales

    void WINAPI SetScale(int from, int to, int count, ScaleRecord* scale);
    void WINAPI CopyScale(const ScaleRecord* source, ScaleRecord* target);
    BOOL WINAPI EqualScale(const ScaleRecord* scale1, const ScaleRecord* scale2);
    void WINAPI OffsetScale(ScaleRecord* scale, int delta);
    /// An id of 0 stands for 0 or, for the count, for all values of the range.
    BOOL WINAPI ReadScaleFromDlg(HWND dialog, int fromId, int toId, int countId, ScaleRecord* scale);

    // Windows and bitmaps

    /// Over its parent, within the monitor's work area.
    BOOL WINAPI CenterWindow(HWND window);
    BOOL WINAPI CenterBitmap(HWND window, HBITMAP bitmap);
    /// Each column is `widths[i] / denominator` of the list's width.
    BOOL WINAPI SetListTabs(HWND listBox, int count, WORD denominator, const WORD* widths);
    /// `backup`, if given, first receives the target's colours.
    void WINAPI CopyPalette(const RGBQUAD* source, RGBQUAD* target, RGBQUAD* backup, int count);
    /// Samples a bitmap down to multiples of 4 and, for `targetBits` 8, reduces its depth. The caller allocates the
    /// output blocks, which are resized or replaced.
    BOOL WINAPI CreateShrinkedDIB(HGLOBAL header, HGLOBAL bits, int height, int width, int targetBits,
                                  HGLOBAL* newHeader, HGLOBAL* newBits, BOOL applyTable);
    HGLOBAL WINAPI CopyHandle(HGLOBAL block);

} // extern "C"

} // namespace omvi
