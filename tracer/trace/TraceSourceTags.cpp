/*
 * Finds a source's tag by walking a table that ends at the row with source -1. That row is never
 * compared, so -1 gives UNKN like every other unlisted number.
 */
#include "tracer/trace/TraceSourceTags.h"

namespace {

struct SourceTagRow
{
    int32_t source;
    char tag[5];
};

const SourceTagRow kSourceTags[] = {
    {0, "TRC "},  {1, "QELT"},  {2, "VUDT"}, {3, "KRNS"},  {4, "GTRL"},
    {5, "DISP"},  {6, "PRT "},  {7, "KRNT"}, {8, "MARK"},  {9, "VUDS"},
    {10, "QELL"}, {11, "QELS"}, {12, "DDE "}, {13, "DLL "}, {14, "SHEX"},
    {15, "VUDL"}, {16, "KRNL"}, {17, "IBM "}, {18, "VND "}, {19, "UNIN"},
    {-1, ""},
};

} // namespace

const char* GetSourceTag(int32_t source)
{
    for (const SourceTagRow* row = kSourceTags; row->source != -1; ++row) {
        if (row->source == source)
            return row->tag;
    }
    return "UNKN";
}
