/*
 * Numbers drags from one process-wide counter that skips 0, the no-drag value.
 */
#include "UsbTool/drag_write.h"

#include <limits>

DragId DragId::next()
{
    static int32_t last = 0;
    last = last == std::numeric_limits<int32_t>::max() ? 1 : last + 1;
    return DragId { last };
}
