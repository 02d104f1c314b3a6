// The object names of controls, which are the names the screens give them: tests and the
// screenshot listings find each control by it. An element of a control array is "Label3_5".
#pragma once
#include <QString>

template <typename Widget> Widget* named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

inline QString elementName(const char* array, int index) {
    return QString::fromLatin1(array) + u'_' + QString::number(index);
}
