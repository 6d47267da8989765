#!/bin/sh
# Removes the files `make install` puts below PREFIX (inside DESTDIR when
# given): the list is what the install rules of the build would install now,
# so it needs no record of an earlier install. Folders of the program's own
# left empty are removed too; shared ones (applications, icons) stay.
set -eu
build=$1
prefix=$2
destdir=${3:-}

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" >/dev/null

(cd "$stage" && find . -type f -o -type l) | while IFS= read -r f; do
    target="$destdir/${f#./}"
    if [ -e "$target" ] || [ -L "$target" ]; then
        rm -f "$target"
        echo "-- Removed: $target"
    fi
done
# The default installation's folders, deepest first.
data="$destdir$prefix/share/tarvel"
if [ -d "$data" ]; then
    find "$data" -depth -type d -empty -exec rmdir {} \;
fi
