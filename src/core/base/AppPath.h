#pragma once

#include <QString>

namespace tarvel {

// Paths are formed as the program's stored values expect: the application
// folder and INI values joined with "\" ("%s\%s\%s"), values such as
// "\StudyPlan\_DefaultPlan.ini" glued on as they stand. toLocalPath turns such
// a path into one this system opens: "\" becomes "/", and a component whose
// letter case differs from the file on disk ("Data\GRE.KM" for data/gre.km)
// names the file that is there.
namespace paths {

// Joins with "\" between the parts, as the "%s\%s" formats do.
QString join(const QString &a, const QString &b);
QString join(const QString &a, const QString &b, const QString &c);

// The local path for a stored path: separators converted, each existing
// component matched without regard to case. Components that do not exist
// are kept as given (so a new file is created under its given name).
QString toLocalPath(const QString &storedPath);

} // namespace paths
} // namespace tarvel
