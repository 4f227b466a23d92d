#!/usr/bin/env bash
# Builds the C and C++ libraries the browser build links, from Debian's source packages, with
# Emscripten (its own ports download and are not used). The result is a prefix with include/ and
# lib/ outside the work tree, under ${XDG_CACHE_HOME:-~/.cache}/loopsnake-web/, named after a key
# of the source versions, the compiler and this script: a second build on the same machine
# reuses it. Prints the prefix on its last line.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${LOOPSNAKE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/loopsnake-web}
jobs=${LOOPSNAKE_WEB_JOBS:-$(nproc)}
mkdir -p "$cache"
source "$here/env.sh"

# apt-get source needs deb-src entries: a private list that mirrors the machine's own entries
# with Types: deb-src, and private state, so the machine's apt configuration is left alone.
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
srclist=$apt_dir/sources.list
{
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" && echo
  done
} >"$apt_dir/deb-src.sources"
{
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^deb \(.*\)/deb-src \1/p' "$f"
  done
} >"$srclist"
apt_opts=(-o "Dir::Etc::SourceList=$srclist" -o "Dir::Etc::SourceParts=$apt_dir/parts"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "Debug::NoLocking=1")
mkdir -p "$apt_dir/parts"
cp "$apt_dir/deb-src.sources" "$apt_dir/parts/deb-src.sources"
if ! ls "$apt_dir/lists/"*Sources* >/dev/null 2>&1; then
  apt-get "${apt_opts[@]}" update -qq
fi

sources=(libsdl2 bullet zlib libzip libsndfile openssl imgui)
versions=""
for s in "${sources[@]}"; do
  v=$(apt-cache "${apt_opts[@]}" showsrc "$s" | sed -n 's/^Version: //p' | sort -V | tail -1)
  [ -n "$v" ] || { echo "web-deps: no source package $s" >&2; exit 1; }
  versions+="$s=$v "
done
key=$( { echo "$versions"; emcc --version 2>/dev/null | sed -n 1p; cat "$0" "$here/env.sh"; } | sha256sum | cut -c1-16)
prefix=$cache/prefix-$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
echo "web-deps: building $versions into $prefix" >&2
work=$cache/work-$key
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/include" "$prefix/lib"
cd "$work"
for s in "${sources[@]}"; do
  apt-get "${apt_opts[@]}" source -qq --only-source "$s" >/dev/null 2>&1 ||
    apt-get "${apt_opts[@]}" source --only-source "$s"
done

cflags="-O2"
cm=(emcmake cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
    -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cflags"
    -DCMAKE_CROSSCOMPILING_EMULATOR="$LOOPSNAKE_WEB_NODE")
t0=$SECONDS
step() { echo "web-deps: $1 done in $((SECONDS - t0)) s" >&2; t0=$SECONDS; }

(cd zlib-*/ && CFLAGS="$cflags" emconfigure ./configure --static --prefix="$prefix" >/dev/null &&
  emmake make -j"$jobs" libz.a >/dev/null && emmake make install-libs-only install-headers >/dev/null 2>&1 ||
  { cp libz.a "$prefix/lib/" && cp zlib.h zconf.h "$prefix/include/"; })
[ -f "$prefix/lib/libz.a" ] || cp zlib-*/libz.a "$prefix/lib/"
[ -f "$prefix/include/zlib.h" ] || cp zlib-*/zlib.h zlib-*/zconf.h "$prefix/include/"
step zlib

"${cm[@]}" -S libzip-*/ -B build-libzip -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
  -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_COMMONCRYPTO=OFF \
  -DENABLE_WINDOWS_CRYPTO=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF \
  -DBUILD_DOC=OFF -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" >/dev/null
cmake --build build-libzip -j"$jobs" >/dev/null && cmake --install build-libzip >/dev/null
step libzip

"${cm[@]}" -S libsndfile-*/ -B build-sndfile -DENABLE_EXTERNAL_LIBS=OFF -DENABLE_MPEG=OFF \
  -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DENABLE_CPACK=OFF \
  -DINSTALL_MANPAGES=OFF -DENABLE_PACKAGE_CONFIG=ON >/dev/null
cmake --build build-sndfile -j"$jobs" >/dev/null && cmake --install build-sndfile >/dev/null
step libsndfile

"${cm[@]}" -S libsdl2-*/ -B build-sdl -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF >/dev/null
cmake --build build-sdl -j"$jobs" >/dev/null && cmake --install build-sdl >/dev/null
step SDL2

# Bullet: only the three libraries the game links, single precision as the native package.
"${cm[@]}" -S bullet-*/ -B build-bullet -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET2_DEMOS=OFF \
  -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON >/dev/null
cmake --build build-bullet -j"$jobs" --target BulletDynamics BulletCollision LinearMath >/dev/null
mkdir -p "$prefix/include/bullet"
(cd bullet-*/src && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
find build-bullet -name 'libBulletDynamics.a' -o -name 'libBulletCollision.a' -o -name 'libLinearMath.a' |
  xargs -I{} cp {} "$prefix/lib/"
step Bullet

# libcrypto only (the game takes its digests from it), no assembly, no threads.
(cd openssl-*/ && CC=emcc AR=emar RANLIB=emranlib ./Configure linux-generic32 no-asm no-threads \
  no-shared no-dso no-engine no-tests no-ui-console no-sock no-async no-autoload-config \
  no-afalgeng no-stdio --prefix="$prefix" --libdir=lib CFLAGS="$cflags" >/dev/null &&
  make -j"$jobs" build_generated >/dev/null && make -j"$jobs" libcrypto.a >/dev/null &&
  cp libcrypto.a "$prefix/lib/" && cp -r include/openssl "$prefix/include/")
step libcrypto

# imgui: its sources and the SDL2 / OpenGL ES 3 back ends, as one static library.
imgui_src=$(ls -d "$work"/imgui-*/)
mkdir -p build-imgui "$prefix/include/imgui/backends"
for f in imgui imgui_draw imgui_tables imgui_widgets imgui_demo backends/imgui_impl_opengl3 backends/imgui_impl_sdl; do
  em++ $cflags -DIMGUI_IMPL_OPENGL_ES3 -I"$imgui_src" -I"$prefix/include/SDL2" -c "$imgui_src/$f.cpp" \
    -o "build-imgui/$(basename "$f").o" &
done
wait
emar rcs "$prefix/lib/libimgui.a" build-imgui/*.o
cp "$imgui_src"/*.h "$prefix/include/imgui/"
cp "$imgui_src"/backends/imgui_impl_opengl3*.h "$imgui_src"/backends/imgui_impl_sdl.h "$prefix/include/imgui/backends/"
step imgui

echo "$versions" >"$prefix/versions.txt"
touch "$prefix/.complete"
cd "$cache" && rm -rf "$work"
echo "$prefix"
