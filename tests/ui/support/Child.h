#pragma once

#include "ui/frame/OutlookBar.h"
#include "ui/lookup/EditorPage.h"
#include "ui/lookup/LookupPage.h"
#include "ui/options/OptionsPage.h"
#include "ui/study/DisplayPage.h"
#include "ui/study/PlanPage.h"

#include <QAction>
#include <QDockWidget>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tarvel::test {

// The control of root with the given object name, the way the language
// files and the user's view name it; a missing one fails the test.
template <typename T>
T *child(const QObject &root, const QString &name)
{
    T *found = root.findChild<T *>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// A header of the navigation bar, 1 to 5.
inline OutlookHeader *outlookHeader(const QObject &root, int number)
{
    return child<OutlookHeader>(root, QStringLiteral("mxOutlookBarHeader%1").arg(number));
}

} // namespace tarvel::test
