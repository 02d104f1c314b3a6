// The one way screens and controls get their object names, by which tests and the screenshot
// listings find each control; an element of a control array is "Label3_5".
#pragma once
#include <QString>

template <typename Widget> Widget* named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

inline QString elementName(const char* array, int index) {
    return QString::fromLatin1(array) + u'_' + QString::number(index);
}
