#pragma once

#include <QPixmap>

// A row of five stars, the first `gold` of them gold and the rest grey.
QPixmap starRow(int gold, int starSize = 16);
