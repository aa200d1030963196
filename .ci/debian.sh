# SPDX-License-Identifier: MIT
# The stages on Debian systems, which .ci/run reads. Each release in use is
# made once with debootstrap, from the archive that apt uses here, as a
# minbase system kept in a tarball, untouched; the systems that CI installs
# into are made from it. Both are kept between runs in $systems_dir, outside
# the checkout; a system that was not finished is made anew.
systems_dir=${RANGE_CI_DEBIAN:-/var/cache/range-ci}
declare -A releases=([debian-stable]=trixie [debian-testing]=forky)

# The Debian archive that apt reads. Its label comes from its Release file,
# which apt has once it has updated, as the caller does first. apt's whole
# output is read, as awk stops early.
debian_archive() {
  awk -F '|' '$1 == "Debian" { print $2; exit }' \
    <<<"$(apt-get indextargets --format '$(LABEL)|$(REPO_URI)')"
}

# Makes $systems_dir/$1.tar, a minbase system of the release $1, unless it
# is there; one stage at a time makes it, and another waits.
debian_minbase() {
  local release=$1 tarball=$systems_dir/$1.tar mirror script root lock
  local log=$ci/$1-debootstrap.log
  exec {lock}>"$tarball.lock"
  flock "$lock"
  if [ ! -e "$tarball" ]; then
    apt_get update >/dev/null
    mirror=$(debian_archive)
    [ -n "$mirror" ] || fail "apt names no Debian archive to make $release from"
    # Debian 12's debootstrap has no script for a testing release newer than
    # its own; sid's makes it.
    script=/usr/share/debootstrap/scripts/$release
    [ -e "$script" ] || script=/usr/share/debootstrap/scripts/sid
    # Its root is open to all, as a system's is, not private as mktemp's.
    root=$(mktemp -d "$tarball.XXXXXX")
    chmod 755 "$root"
    # debootstrap mounts /proc in it while it works: in a namespace of its
    # own too.
    unshare --mount --propagation private -- debootstrap --variant=minbase \
      "$release" "$root" "$mirror" "$script" >"$log" 2>&1 || {
      cat "$log"
      rm -rf "$root"
      fail "debootstrap could not make $release from $mirror"
    }
    # The archive may be a dated snapshot, whose Release file for testing is
    # past its Valid-Until date. debootstrap does not check that date, but
    # apt in the system does.
    echo 'Acquire::Check-Valid-Until "false";' \
      >"$root/etc/apt/apt.conf.d/50range-ci"
    tar -C "$root" -cf "$tarball.new" .
    mv "$tarball.new" "$tarball"
    rm -rf "$root"
  fi
  exec {lock}>&-
}

# Takes the system in the folder $1 for this stage: one stage at a time
# uses a system, and another waits.
debian_take() {
  [ "$(id -u)" -eq 0 ] || fail "a Debian system of CI's needs root"
  mkdir -p "$systems_dir"
  exec 9>"$1.lock"
  flock 9
}

# Makes the folder $2 anew as the minbase system of the release $1. Only a
# folder that CI made, or an empty one, is removed.
debian_system() {
  local release=$1 root=$2
  debian_minbase "$release"
  if [ -n "$(ls -A "$root" 2>/dev/null)" ] && [ ! -e "$root/.range-ci" ]; then
    fail "$root holds files that are not a Debian system of CI's"
  fi
  rm -rf "$root"
  mkdir -p "$root"
  touch "$root/.range-ci"
  tar -C "$root" -xf "$systems_dir/$release.tar"
}

# Runs the shell command $2, with the arguments that follow, as root in the
# system $1, from a clean environment but for the jobs: the caller's lock
# files, and its share for the builds and tests. It runs in a copy of the
# tree in /root/range. Its mounts live in a mount namespace of its own, so
# that none outlives the stage, whatever way it ends: a /dev left bound
# inside a folder that is later removed would take the machine's own
# devices with it.
debian_run() {
  cp /etc/resolv.conf "$1/etc/resolv.conf"
  mkdir -p "$1/run/range-ci-jobs"
  unshare --mount --propagation private -- sh -ec '
    root=$1 pool=$2 share=$3 command=$4
    shift 4
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount --rbind /dev "$root/dev"
    mount --bind "$pool" "$root/run/range-ci-jobs"
    exec chroot "$root" /usr/bin/env -i -C /root/range HOME=/root \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      DEBIAN_FRONTEND=noninteractive RANGE_CI_POOL=/run/range-ci-jobs \
      CMAKE_BUILD_PARALLEL_LEVEL="$share" CTEST_PARALLEL_LEVEL="$share" \
      sh -ec "$command" sh "$@"' sh "$1" "$pool" "${held_jobs:-$share}" "$2" "${@:3}"
}

# The shell command that brings a Debian system up to date, so that one kept
# between runs, or made from a kept tarball, tests what a new one would.
debian_upgrade='apt-get -q update &&
  apt-get -q -y -o Dpkg::Options::=--force-confold full-upgrade'

# The other stages but cmake4, as CI, in a system of the stage's release
# kept between runs. Their test runs count in the tally here.
debian_stages() {
  local release=${releases[$1]} root=$systems_dir/${releases[$1]} name junit
  local status=0
  local -a inner=()
  debian_take "$root"
  if [ ! -e "$root/.made" ]; then
    debian_system "$release" "$root"
    touch "$root/.made"
  fi
  # The tree as it stands, in a repository of its own, whose list of files
  # format and tidy read: a worktree's .git names a folder outside the tree.
  copy_tree "$root/root/range"
  git -C "$root/root/range" init -q
  git -C "$root/root/range" add -A
  for name in "${stages[@]}"; do
    case $name in debian-* | cmake4) ;; *) inner+=("$name") ;; esac
  done
  # An install that a run stopped half-way is finished first.
  debian_run "$root" "dpkg --configure -a && $debian_upgrade &&
    CI=true exec bash .ci/run \"\$@\"" "${inner[@]}" || status=$?
  for junit in "$root/root/range/$ci"/junit/*.xml; do
    [ ! -e "$junit" ] || cp "$junit" "$ci/junit/$1-${junit##*/}"
  done
  [ "$status" -eq 0 ] || fail "CI on Debian $release failed"
  for name in "${inner[@]}"; do
    [ "${labels[$name]}" = - ] || [ -e "$ci/junit/$1-$name.xml" ] ||
      fail "CI on Debian $release brought back no JUnit file of stage $name"
  done
}

stage_debian_stable() { debian_stages debian-stable; }
stage_debian_testing() { debian_stages debian-testing; }

stage_debian_readme() {
  # The README's apt-get line in a minbase system of Debian 13, extracted
  # afresh, then the README's two commands as they stand: the program
  # prints 19, and the tests pass, where those that need more skip.
  local root=$systems_dir/trixie-readme install program test out
  install=$(readme_commands 'apt-get install ')
  program=$(grep -m 1 -- '--target range_program' README.md)
  test=$(readme_commands 'cmake --workflow ')
  [ "$(wc -l <<<"$install")" -eq 1 ] && [ -n "$install" ] && [ -n "$program" ] &&
    [ -n "$test" ] || fail "the README's apt-get line and two commands were not found"
  debian_take "$root"
  debian_system trixie "$root"
  copy_tree "$root/root/range"
  # With no standard input, as a container's set-up runs it: the line must
  # ask nothing.
  logged "$ci/debian-readme.log" "the README's apt-get line failed" \
    debian_run "$root" "$debian_upgrade && sh -ec \"\$1\" </dev/null" "$install"
  # The README's commands with the stage's share of the jobs, and its tests
  # listed in the system.
  take_jobs "$readme_share"
  list_tests() { debian_run "$root" 'ctest --test-dir build --show-only=json-v1'; }
  out=$(debian_run "$root" "$program" 2>&1 | tail -n 1) ||
    fail "the README's program command failed on a fresh Debian 13"
  [ "$out" = 19 ] || fail "the README's program command printed \"$out\""
  echo "after the README's apt-get line, the program prints 19"
  tested "$root/root/range/build" debian-readme debian_run "$root" "$test" 2>&1 ||
    fail "the README's test command failed on a fresh Debian 13"
}
