// SPDX-License-Identifier: MIT
#pragma once
// A label that is empty at times (no result yet, no run yet, no point chosen)
// still has something for a screen reader to read: while empty it is named by
// what the emptiness means; once it shows a text, the text is its name.

#include <QLabel>

inline void setLabelText(QLabel *label, const QString &text, const QString &nameWhenEmpty)
{
    label->setText(text);
    label->setAccessibleName(text.isEmpty() ? nameWhenEmpty : QString());
}
