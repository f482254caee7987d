/*
 * Implements an ANSI string as a thin layer over the std::string m_text, with int lengths and
 * indexes and -1 for "not found". Null pointers are mostly taken as empty text, and the cutting
 * and editing methods clamp or ignore positions outside the string instead of failing. The shorter
 * overloads funnel into one worker each: Left and Right into Mid, the comparison operators into
 * Compare, and Format into FormatV. Text can also come from the string table, through LoadString,
 * which the constructor and assignment call when the pointer is really a resource id.
 */
#include "platform/framework/CString.h"

#include "platform/framework/AfxGlobals.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const char kWhitespace[] = " \t\r\n\f\v";

// Null has to be excluded first, because IS_INTRESOURCE looks just at the high bits and would take
// it for id 0.
bool IsIntResource(LPCSTR text)
{
    return text != nullptr && IS_INTRESOURCE(text);
}

}  // namespace

// A pointer value below 0x10000 is a string id, as MAKEINTRESOURCE makes it. If that string can't
// be loaded, the result is empty.
CString::CString(LPCSTR text)
{
    if (IsIntResource(text))
        LoadString(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text)));
    else if (text)
        m_text = text;
}

CString::CString(LPCSTR text, int length)
{
    // Stops at a terminator or after length characters, whichever comes first, so the source need
    // not be terminated.
    if (text && length > 0)
        m_text.assign(text, strnlen(text, static_cast<size_t>(length)));
}

CString::CString(char ch, int repeat)
{
    if (repeat > 0)
        m_text.assign(static_cast<size_t>(repeat), ch);
}

CString& CString::operator=(LPCSTR text)
{
    if (IsIntResource(text))
        LoadString(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text)));
    else
        m_text = text ? text : "";
    return *this;
}

CString& CString::operator=(char ch)
{
    m_text.assign(1, ch);
    return *this;
}

char CString::GetAt(int index) const
{
    // The index equal to the length also lands here and gives '\0', so scanning up to the
    // terminator works as with a C string.
    if (index < 0 || index >= GetLength())
        return '\0';
    return m_text[static_cast<size_t>(index)];
}

CString& CString::operator+=(LPCSTR text)
{
    if (text)
        m_text += text;
    return *this;
}

CString operator+(const CString& a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, LPCSTR b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(LPCSTR a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, char b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(char a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

int CString::Compare(LPCSTR text) const
{
    // Compares bytes, case included, and stops at the first '\0'. Null counts as empty, which the
    // operators at the end of the file inherit.
    return strcmp(m_text.c_str(), text ? text : "");
}

int CString::CompareNoCase(LPCSTR text) const
{
    // lstrcmpi compares by the user's locale, so its order can differ from the byte order of
    // Compare.
    return lstrcmpiA(m_text.c_str(), text ? text : "");
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    // A negative start moves to 0 without shortening the count: Mid(-2, 3) of "abcdef" is "abc".
    first = std::max(first, 0);
    count = std::max(count, 0);
    if (first >= GetLength())
        return CString();
    // Written as a subtraction so that a huge count can't overflow, as first + count could.
    count = std::min(count, GetLength() - first);
    return CString(m_text.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int count) const
{
    return Mid(0, count);
}

CString CString::Right(int count) const
{
    // Clamped first, so that asking for more than the length gives the whole string and not a
    // negative start.
    count = std::clamp(count, 0, GetLength());
    return Mid(GetLength() - count, count);
}

CString CString::SpanExcluding(LPCSTR charSet) const
{
    // strcspn counts the leading characters not in the set: "key=value" with "=" gives "key".
    // Without a match the whole string is returned.
    return Left(static_cast<int>(strcspn(m_text.c_str(), charSet ? charSet : "")));
}

void CString::MakeUpper()
{
    if (!m_text.empty())
        CharUpperBuffA(&m_text[0], static_cast<DWORD>(m_text.size()));
}

void CString::MakeLower()
{
    if (!m_text.empty())
        CharLowerBuffA(&m_text[0], static_cast<DWORD>(m_text.size()));
}

void CString::TrimLeft()
{
    TrimLeft(kWhitespace);
}

void CString::TrimRight()
{
    TrimRight(kWhitespace);
}

void CString::TrimLeft(char target)
{
    // A '\0' target makes an empty set, which trims nothing.
    const char set[2] = {target, '\0'};
    TrimLeft(set);
}

void CString::TrimRight(char target)
{
    const char set[2] = {target, '\0'};
    TrimRight(set);
}

void CString::TrimLeft(LPCSTR targets)
{
    // If the whole text consists of targets, the search gives npos, which as a count erases
    // everything.
    m_text.erase(0, m_text.find_first_not_of(targets ? targets : ""));
}

void CString::TrimRight(LPCSTR targets)
{
    // Finds the last character to keep: for "ab  " that is index 1, so erasing starts at 2. With
    // nothing to keep it starts at 0.
    const size_t last = m_text.find_last_not_of(targets ? targets : "");
    m_text.erase(last == std::string::npos ? 0 : last + 1);
}

int CString::Replace(char oldCh, char newCh)
{
    int count = 0;
    for (char& c : m_text) {
        if (c == oldCh) {
            c = newCh;
            ++count;
        }
    }
    return count;
}

int CString::Replace(LPCSTR oldText, LPCSTR newText)
{
    // An empty search text would match at every position, so it is refused.
    if (!oldText || !*oldText)
        return 0;
    // Copies, because either argument may point into this string, which changes during the loop.
    const std::string from(oldText), to(newText ? newText : "");
    int count = 0;
    // The search resumes behind the inserted text, so replacing "a" by "aa" does not find its own
    // result and ends.
    for (size_t pos = m_text.find(from); pos != std::string::npos; pos = m_text.find(from, pos + to.size())) {
        m_text.replace(pos, from.size(), to);
        ++count;
    }
    return count;
}

int CString::Remove(char ch)
{
    const size_t before = m_text.size();
    m_text.erase(std::remove(m_text.begin(), m_text.end(), ch), m_text.end());
    return static_cast<int>(before - m_text.size());
}

int CString::Insert(int index, char ch)
{
    const char text[2] = {ch, '\0'};
    return Insert(index, text);
}

int CString::Insert(int index, LPCSTR text)
{
    // A position outside the text means its start or its end. The result is the new length, not
    // the position.
    index = std::clamp(index, 0, GetLength());
    m_text.insert(static_cast<size_t>(index), text ? text : "");
    return GetLength();
}

int CString::Delete(int index, int count)
{
    // A count reaching past the end is cut by erase; an index outside the text leaves it
    // unchanged.
    if (index >= 0 && index < GetLength() && count > 0)
        m_text.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

int CString::Find(char ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    const size_t pos = m_text.find(ch, static_cast<size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(LPCSTR sub, int start) const
{
    // Unlike the search for a character, a start equal to the length is allowed: an empty sub is
    // found there, so Find("", 3) on "abc" gives 3.
    if (!sub || start < 0 || start > GetLength())
        return -1;
    const size_t pos = m_text.find(sub, static_cast<size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const
{
    const size_t pos = m_text.rfind(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(LPCSTR charSet) const
{
    const size_t pos = m_text.find_first_of(charSet ? charSet : "");
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

void CString::Format(LPCSTR format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::Format(UINT formatId, ...)
{
    CString format;
    // If the id has no string, the format stays empty and so does the result.
    format.LoadString(formatId);
    va_list args;
    va_start(args, formatId);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(LPCSTR format, va_list args)
{
    if (!format) {
        m_text.clear();
        return;
    }
    // The first vsnprintf, which just measures, uses up its argument list, so it gets a copy and
    // the second call the original.
    va_list copy;
    va_copy(copy, args);
    const int length = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) {
        m_text.clear();
        return;
    }
    // One byte more for the terminator. Writing to a separate buffer lets the format or a %s
    // argument point into this string, which is replaced at the very end.
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    vsnprintf(buffer.data(), buffer.size(), format, args);
    m_text.assign(buffer.data(), static_cast<size_t>(length));
}

namespace {

void FormatMessageV(std::string& out, LPCSTR format, va_list* args)
{
    out.clear();
    if (!format || !*format)
        return;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system stores the address of its own block here,
    // hence the cast below. The block must go back through LocalFree; after a failure the pointer
    // stays null and the result empty.
    LPSTR buffer = nullptr;
    const DWORD length = ::FormatMessageA(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER, format, 0, 0,
                                          reinterpret_cast<LPSTR>(&buffer), 0, args);
    if (buffer) {
        out.assign(buffer, length);
        LocalFree(buffer);
    }
}

}  // namespace

void CString::FormatMessage(LPCSTR format, ...)
{
    va_list args;
    va_start(args, format);
    FormatMessageV(m_text, format, &args);
    va_end(args);
}

void CString::FormatMessage(UINT formatId, ...)
{
    CString format;
    format.LoadString(formatId);
    va_list args;
    va_start(args, formatId);
    FormatMessageV(m_text, format, &args);
    va_end(args);
}

// The id's upper bits choose the block and its low four bits the place inside: id 100 is in block
// (100 >> 4) + 1 = 7, at index 100 & 15 = 4. The text is emptied first, so each failure return
// leaves it empty.
BOOL CString::LoadString(UINT id)
{
    m_text.clear();
    // Strings live in blocks of sixteen counted UTF-16 texts.
    LPCSTR block = MAKEINTRESOURCEA((id >> 4) + 1);
    HINSTANCE module = AfxFindResourceHandle(block, reinterpret_cast<LPCSTR>(RT_STRING));
    HRSRC info = FindResourceA(module, block, reinterpret_cast<LPCSTR>(RT_STRING));
    if (!info)
        return FALSE;
    HGLOBAL data = LoadResource(module, info);
    const DWORD size = SizeofResource(module, info) / sizeof(WCHAR);
    auto words = static_cast<const WCHAR*>(LockResource(data));
    if (!words)
        return FALSE;
    DWORD pos = 0;
    // Each text is a length word followed by that many characters, and an unused id is a single 0
    // word. With lengths 3 and 0 in front, pos goes 0, 4, 5.
    for (UINT i = 0; i < (id & 15); ++i) {
        if (pos >= size)
            return FALSE;
        pos += 1 + words[pos];
    }
    // A zero length counts as no string, and a text running past the end of the resource is
    // refused.
    if (pos >= size || words[pos] == 0 || pos + 1 + words[pos] > size)
        return FALSE;
    const int count = words[pos];
    // The first call measures and the second converts. As count is given explicitly, neither adds
    // a terminator to bytes.
    const int bytes = WideCharToMultiByte(CP_ACP, 0, words + pos + 1, count, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return FALSE;
    m_text.resize(static_cast<size_t>(bytes));
    WideCharToMultiByte(CP_ACP, 0, words + pos + 1, count, &m_text[0], bytes, nullptr, nullptr);
    return TRUE;
}

// The buffer is the string's own storage, grown with '\0' characters but never shrunk. GetLength
// counts this padding until ReleaseBuffer cuts it off, and changing the string may invalidate the
// pointer.
LPSTR CString::GetBuffer(int minLength)
{
    if (minLength > GetLength())
        m_text.resize(static_cast<size_t>(minLength));
    return &m_text[0];
}

LPSTR CString::GetBufferSetLength(int length)
{
    m_text.resize(static_cast<size_t>(std::max(length, 0)));
    return &m_text[0];
}

void CString::ReleaseBuffer(int newLength)
{
    // A negative length means "up to the first terminator". A length beyond the buffer is cut to
    // it, so releasing never enlarges the string.
    if (newLength < 0)
        newLength = static_cast<int>(strnlen(m_text.c_str(), m_text.size()));
    m_text.resize(static_cast<size_t>(std::min(newLength, GetLength())));
}

bool operator==(const CString& a, const CString& b)
{
    return a.Compare(b) == 0;
}

bool operator==(const CString& a, LPCSTR b)
{
    return a.Compare(b) == 0;
}

bool operator==(LPCSTR a, const CString& b)
{
    return b.Compare(a) == 0;
}

bool operator!=(const CString& a, const CString& b)
{
    return !(a == b);
}

bool operator!=(const CString& a, LPCSTR b)
{
    return !(a == b);
}

bool operator!=(LPCSTR a, const CString& b)
{
    return !(a == b);
}

bool operator<(const CString& a, const CString& b)
{
    return a.Compare(b) < 0;
}

bool operator>(const CString& a, const CString& b)
{
    return a.Compare(b) > 0;
}

bool operator<=(const CString& a, const CString& b)
{
    return a.Compare(b) <= 0;
}

bool operator>=(const CString& a, const CString& b)
{
    return a.Compare(b) >= 0;
}
