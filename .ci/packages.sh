# SPDX-License-Identifier: MIT
# Installs what the stages selected need and lack; .ci/run reads it.

# The Debian packages that each stage needs: every stage that runs the tests
# runs the package tests, Meson's among them, the manual page's, the
# header's, which compiles it with clang++ too, and the locale test, which
# makes a German locale. libclang-rt-dev holds clang's
# list for -fsanitize=cfi, and gcc-locales, named by g++'s version once g++
# is installed, gcc's French. The format and lint tools are the
# distribution's own: the tree is kept clean for each version in use.
tests="cmake make ninja-build meson pkgconf binutils groff-base libgtest-dev
  locales libc-l10n clang"
toolchains="g++ clang clang-tidy libclang-rt-dev"
systems="debootstrap util-linux git"
declare -A needs=(
  # The README's test command runs the toolchain tests too.
  [readme]="$tests $toolchains"
  [gcc]="$tests libbenchmark-dev g++"
  [clang]="$tests libbenchmark-dev clang ccache"
  [sanitize]="$tests libbenchmark-dev g++ ccache"
  [ipo]="$tests libbenchmark-dev clang"
  [distribution]="$tests libbenchmark-dev g++ dpkg-dev gcc-locales"
  [nix]="$tests libbenchmark-dev g++"
  [cmake4]="npm $tests $toolchains"
  [format]="git clang-format"
  [tidy]="git cmake make clang clang-tidy libgtest-dev libbenchmark-dev"
  [debian-stable]=$systems
  [debian-testing]=$systems
  [debian-readme]=$systems
)

# apt-get with its arguments, its output in a log of the caller's, one at a
# time in CI, and waiting while another apt runs. apt waits for dpkg's lock
# (DPkg::Lock::Timeout), but fails at once where another apt holds the lists
# lock of an update or the archives lock of a download, so it is run again
# then, for up to ten minutes. Its messages are in English, whose words for
# that failure are matched.
apt_get() {
  local log=${apt_log:-$ci/apt.log} try status lock
  exec {lock}>"$ci/apt.lock"
  flock "$lock"
  for try in $(seq 120); do
    status=0
    LC_ALL=C DEBIAN_FRONTEND=noninteractive apt-get -q \
      -o DPkg::Lock::Timeout=600 "$@" >"$log" 2>&1 || status=$?
    if [ "$status" -eq 0 ] || ! grep -q '^E: Could not get lock' "$log"; then
      break
    fi
    [ "$try" -gt 1 ] || echo "ci: waiting, as $(grep -m 1 '^E:' "$log")" >&2
    sleep 5
  done
  exec {lock}>&-
  cat "$log"
  return "$status"
}

# Installs, as root, those of the packages given that are missing, with
# g++'s version in gcc-locales; otherwise names them, with the apt-get
# line. A package counts where it is installed for this machine's
# architecture or for all (dpkg-query gives a line for each architecture it
# is installed for), and so does a program of its name that came another
# way (npm with Node.js, say). It runs twice, as the version is known only
# once g++ is installed.
install_missing() {
  local package arch
  local -a missing=()
  arch=$(dpkg --print-architecture)
  for package in $(tr -s ' \n' '\n' <<<"$*" | sort -u); do
    if [ "$package" = gcc-locales ]; then
      command -v g++ >/dev/null || continue
      package=gcc-$(g++ -dumpversion | cut -d . -f 1)-locales
    fi
    command -v "$package" >/dev/null ||
      dpkg-query -W -f '${db:Status-Abbrev}${Architecture}\n' "$package" 2>/dev/null |
      grep -qxE "ii ($arch|all)" ||
      missing+=("$package")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  [ "$(id -u)" -eq 0 ] ||
    fail "CI needs packages; install them as root: apt-get install ${missing[*]}"
  echo "Installing ${missing[*]}"
  apt_get update
  apt_get install -y --no-install-recommends "${missing[@]}"
}
# CI itself reads the presets with cmake -P, whatever the stages.
wanted=$(echo cmake; for name in "${selected[@]}"; do echo "${needs[$name]}"; done)
install_missing "$wanted"
install_missing "$wanted"
