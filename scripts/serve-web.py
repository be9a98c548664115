#!/usr/bin/env python3
# Serves the page's static site (make web's build-web/) as a host should:
# with the content security policy the page is built to work under, the
# right types for the program's files, and a cache rule that makes a browser
# ask again for every file (answered "not modified" while it is the same),
# so a visitor after an update never runs an old program from the cache.
#
# usage: serve-web.py [--bind ADDRESS] [--port N] SITE-DIR
# --port 0 takes a free port. The first line on standard output names the
# address served ("Telmox in a page: http://127.0.0.1:PORT/").
import argparse
import functools
import http.server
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


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        for name, value in HEADERS.items():
            self.send_header(name, value)
        super().end_headers()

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
