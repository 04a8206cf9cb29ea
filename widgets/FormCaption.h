#pragma once

#include <QString>

class QLabel;
class QWidget;

// The caption label of a form field: the label's buddy is the field and the
// field's accessible name is the caption. A required field's caption starts
// with a red "*".
QLabel *formCaption(const QString &caption, QWidget *field, bool required = false);
