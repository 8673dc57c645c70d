# Shared pieces of the scripts and of the end-to-end tests (sourced, not run).
# It sets no shell options: the scripts set their own, the tests run without -e.
# shellcheck shell=bash

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Runs a command as root, through sudo unless root already.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Parallel jobs of the builds and of ctest: CATWING_JOBS, or one a core.
job_count() { echo "${CATWING_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

# The folder of a kind of build.
build_dir() {
  case "$1" in
    release) echo "$root/build" ;;
    *) echo "$root/build-$1" ;;
  esac
}

# Configures a kind of build in its folder: release (the game as played),
# test (the tests under the sanitizers), bench, soak (optimised, sanitizers),
# fuzz (the libFuzzer targets, clang).
cmake_configure() {
  local src="$root" options
  case "$1" in
    release) options=(-DCMAKE_BUILD_TYPE=Release -DCATWING_TESTS=OFF -DCATWING_BENCH=OFF) ;;
    test) options=(-DCMAKE_BUILD_TYPE=Debug -DCATWING_SANITIZE=ON -DCATWING_BENCH=OFF) ;;
    bench) options=(-DCMAKE_BUILD_TYPE=Release -DCATWING_TESTS=OFF -DCATWING_BENCH=ON) ;;
    soak) options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCATWING_SANITIZE=ON -DCATWING_BENCH=OFF) ;;
    fuzz) src="$root/fuzz" options=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug) ;;
    *) echo "cmake_configure: no build kind '$1'" >&2; return 1 ;;
  esac
  cmake -S "$src" -B "$(build_dir "$1")" "${options[@]}"
}

# Builds the targets named (every target without a name) of a configured kind.
cmake_build() {
  local dir
  dir="$(build_dir "$1")"
  shift
  cmake --build "$dir" -j "$(job_count)" ${1:+--target "$@"}
}

# Runs a GoogleTest binary in N shards at once, shard I writing shardI.log in
# the working folder, with the environment assignments given before it:
# run_shards N VAR=value... BINARY. False when any shard fails.
run_shards() {
  local shards="$1" i p status=0 pids=()
  shift
  for ((i = 0; i < shards; i++)); do
    env GTEST_TOTAL_SHARDS="$shards" GTEST_SHARD_INDEX="$i" ASAN_OPTIONS=detect_leaks=0 "$@" >"shard$i.log" 2>&1 &
    pids+=($!)
  done
  for p in "${pids[@]}"; do wait "$p" || status=1; done
  return "$status"
}

# Starts a private Xvfb of the size WxHxD on the first free display of the
# numbers given, exports DISPLAY and waits until the server answers; stop_xvfb
# ends it. A number that another server takes meanwhile is passed over, so that
# scripts started together do not end up on one server.
XVFB_PID="${XVFB_PID:-}"
start_xvfb() {
  local screen="$1" n
  shift
  for n in "$@"; do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    # -noreset: by default the server resets whenever its last client
    # leaves (the readiness check below, one test's game before the next),
    # and a client that connects as it resets can lose its connection
    Xvfb ":$n" -screen 0 "$screen" -nolisten tcp -noreset >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 50); do
      kill -0 "$XVFB_PID" 2>/dev/null || break
      # the lock names the server that holds the number
      if xdpyinfo -display ":$n" >/dev/null 2>&1 &&
        [ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" = "$XVFB_PID" ]; then
        break
      fi
      sleep 0.1
    done
    if kill -0 "$XVFB_PID" 2>/dev/null; then
      export DISPLAY=":$n"
      return 0
    fi
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  done
  echo "start_xvfb: no free X display among $*" >&2
  return 1
}

stop_xvfb() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
  XVFB_PID=""
}
