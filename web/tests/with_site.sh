#!/bin/sh
# with_site.sh SITE COMMAND...: runs the command if the page has been built in SITE, and tells
# ctest to skip the test (77) if it has not: tools/build-web builds it, and the web job runs these.
site=$1
shift
if [ ! -f "$site/index.html" ]; then
    echo "no page built in $site: tools/build-web builds it"
    exit 77
fi
exec "$@"
