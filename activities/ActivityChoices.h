#pragma once

#include <QStringList>

// The entries the activity windows offer for an activity's priority and
// duration.
namespace ActivityChoices {

QStringList priorities();  // 高, 中, 低
QStringList durations();   // 0分 ... 30天

} // namespace ActivityChoices
