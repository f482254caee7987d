/*
 * Looks up a source's picture by table index: source 2 gives 6, source 20 gives 0.
 */
#include "tracer/trace/TraceSourceImages.h"

int GetSourceImage(int32_t source)
{
    static const int kImageOfSource[20] = {3,  7,  6,  8,  4,  1,  2,  5,  11, 9,
                                           17, 10, 12, 13, 14, 16, 15, 18, 19, 20};
    if (source < 0 || source >= 20)
        return 0;
    return kImageOfSource[source];
}
