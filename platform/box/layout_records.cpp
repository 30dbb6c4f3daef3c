/*
 * Checks that records stand in order by position, and finds where a stretch of the old text lies
 * after a change, or -1 where the change may have reached it.
 */
#include "platform/box/layout_records.h"

namespace platform::records {

QString OrderFault(int before, int pos, const char* what) {
  if (pos == before) return QStringLiteral("the %1 at %2 is recorded twice").arg(QLatin1String(what)).arg(pos);
  if (pos < before)
    return QStringLiteral("the %1 at %2 is recorded after the one at %3").arg(QLatin1String(what)).arg(pos).arg(before);
  return {};
}

int AfterChange(int at, int length, const Change& change) {
  if (at + length < change.from) return at;
  // For example, with from 20, removed 3 and delta 4, a stretch at 25 now starts at 29.
  if (at >= change.from + change.removed) return at + change.delta;
  return -1;
}

}  // namespace platform::records
