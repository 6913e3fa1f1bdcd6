#!/bin/sh
# The app binary against stand-ins that close the connection of the feedback post after reading
# it, without a reply: the driver script sees that its outcome is unknown, and the service saw the
# post once.
# Usage: closed-connection.sh STANDIN APP DRIVE-SCRIPT
standin=$1 app=$2 drive=$3
path=/corvane/sys/common/app/suggest
rm -rf home && mkdir home || exit 1
"$standin" --config-out home/config.json --close-without-reply "$path" >standin.out 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null' EXIT
# the stand-ins print "ready" once they listen
tries=0
until grep -q '^ready$' standin.out; do
    tries=$((tries + 1))
    [ "$tries" -gt 300 ] && { cat standin.out; exit 1; }
    sleep 0.1
done
"$app" --config home/config.json --home home --drive "$drive" || exit 1
count=$(grep -c "^closed $path\$" standin.out)
[ "$count" -eq 1 ] || { echo "the service saw the post $count times"; exit 1; }
