#!/usr/bin/env python3
# Serves the page's static site (make web's build-web/) as a host should:
# with the content security policy the page is built to work under, the
# right types for the program's files, a cache rule that makes a browser
# ask again for every file (answered "not modified" while it is the same),
# so a visitor after an update never runs an old program from the cache,
# and the program, its data and the page's text gzip-compressed to a
# browser that accepts it (the download the benchmark counts).
#
# usage: serve-web.py [--bind ADDRESS] [--port N] SITE-DIR
# --port 0 takes a free port. The first line on standard output names the
# address served ("Telmox in a page: http://127.0.0.1:PORT/").
import argparse
import datetime
import email.utils
import functools
import gzip
import http.server
import io
import os
import sys

# What the page needs and no more: its own files, WebAssembly compiled from
# them, pictures made in the page (downloads, the favicon) and no frames.
CONTENT_SECURITY_POLICY = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; "
                           "img-src 'self' data: blob:; object-src 'none'; frame-ancestors 'none'")

HEADERS = {
    'Content-Security-Policy': CONTENT_SECURITY_POLICY,
    'Cache-Control': 'no-cache',
    'X-Content-Type-Options': 'nosniff',
    'Referrer-Policy': 'no-referrer',
    'Vary': 'Accept-Encoding',
}

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.svg': 'image/svg+xml',
    '.png': 'image/png',
}

# The files sent compressed (the icons are PNG already).
COMPRESSED = {'.html', '.js', '.css', '.wasm', '.data', '.json', '.webmanifest', '.svg'}

# Each file's compressed bytes, by its path, kept while its time and size stay.
_compressed = {}


def compressed(path, stat):
    key = (stat.st_mtime_ns, stat.st_size)
    kept = _compressed.get(path)
    if kept is None or kept[0] != key:
        with open(path, 'rb') as f:
            kept = (key, gzip.compress(f.read(), 9, mtime=0))
        _compressed[path] = kept
    return kept[1]


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        for name, value in HEADERS.items():
            self.send_header(name, value)
        super().end_headers()

    def accepts_gzip(self):
        for coding in self.headers.get('Accept-Encoding', '').split(','):
            name, _, params = coding.partition(';')
            if name.strip().lower() != 'gzip':
                continue
            q = params.strip().lower().replace(' ', '')
            if q.startswith('q='):
                try:
                    return float(q[2:]) > 0
                except ValueError:
                    return False
            return True
        return False

    def unchanged_since_asked(self, stat):
        """The request's If-Modified-Since holds the file's time or a later one."""
        since = self.headers.get('If-Modified-Since')
        if since is None or 'If-None-Match' in self.headers:
            return False
        try:
            when = email.utils.parsedate_to_datetime(since)
        except (TypeError, IndexError, OverflowError, ValueError):
            return False
        if when.tzinfo is None:
            when = when.replace(tzinfo=datetime.timezone.utc)
        modified = datetime.datetime.fromtimestamp(stat.st_mtime, datetime.timezone.utc).replace(microsecond=0)
        return modified <= when

    def send_head(self):
        # A file the browser takes compressed is sent so; the rest (a folder,
        # a missing file, "not modified") as the standard handler answers.
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split('?', 1)[0].endswith('/'):
            path = os.path.join(path, 'index.html')
        if os.path.splitext(path)[1] not in COMPRESSED or not os.path.isfile(path) or not self.accepts_gzip():
            return super().send_head()
        stat = os.stat(path)
        if self.unchanged_since_asked(stat):
            return super().send_head()
        body = compressed(path, stat)
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(body)))
        self.send_header('Last-Modified', self.date_time_string(stat.st_mtime))
        self.end_headers()
        return io.BytesIO(body)

    def list_directory(self, path):
        # A folder without index.html is no page of the site.
        self.send_error(404)
        return None

    def log_message(self, format, *args):
        sys.stderr.write('%s - %s\n' % (self.address_string(), format % args))


def main():
    parser = argparse.ArgumentParser(description='Serve the Telmox page with its headers.')
    parser.add_argument('--bind', default='127.0.0.1', help='address to listen on (default 127.0.0.1)')
    parser.add_argument('--port', type=int, default=8080, help='port (default 8080; 0 for a free one)')
    parser.add_argument('site', help="the built site's folder (build-web)")
    args = parser.parse_args()
    handler = functools.partial(SiteHandler, directory=args.site)
    server = http.server.ThreadingHTTPServer((args.bind, args.port), handler)
    host, port = server.server_address[:2]
    print('Telmox in a page: http://%s:%d/' % (host if ':' not in host else '[' + host + ']', port), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == '__main__':
    main()
