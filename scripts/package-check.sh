#!/usr/bin/env bash
# Builds the Debian package of a build folder into a temporary folder and runs
# lintian on it: it fails on any lintian error and shows every tag lintian gave.
#   scripts/package-check.sh BUILD_FOLDER
set -euo pipefail
build="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log" >&2
  exit 1
}
package="$(ls "$work"/*.deb)"
echo "package: $(basename "$package")"
# No maintainer scripts: the private libraries need no ldconfig.
scripts="$(dpkg-deb --ctrl-tarfile "$package" | tar -t | grep -E 'postinst|postrm|preinst|prerm|triggers' || true)"
if [ -n "$scripts" ]; then
  echo "FAIL: the package has maintainer scripts: $scripts" >&2
  exit 1
fi
lintian --fail-on error --display-info --tag-display-limit 0 "$package"
echo "lintian: no errors"
