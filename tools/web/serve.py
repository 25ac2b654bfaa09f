# Serves the browser build's folder on this machine, as a static web server would: a file's
# brotli or gzip copy (FILE.br, FILE.gz beside it) when the browser accepts that encoding, the
# right types for wasm and the manifest, a year's lifetime for the files named by their content
# and a fresh look at every other (the page, the manifest, the service worker).
#   serve.py SITE_DIR [--port 8000] [--bind 127.0.0.1]
# With MIRROWEND_SERVE_LOG=FILE each answer is added to FILE as "METHOD PATH STATUS BYTES" (the
# browser test counts what a visit fetched).
import argparse
import functools
import http.server
import os
import re


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".json": "application/json",
        ".pack": "application/octet-stream",
    }
    SUFFIX = {"br": ".br", "gzip": ".gz"}
    # NAME-<12 hex digits of its content>.EXT: a new content is a new name.
    HASHED = re.compile(r"-[0-9a-f]{12}\.[a-z0-9]+$")

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepted = [e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")]
        encoding = next((e for e in ("br", "gzip") if e in accepted and os.path.isfile(path + self.SUFFIX[e])), None)
        if not encoding:
            return super().send_head()
        try:
            f = open(path + self.SUFFIX[encoding], "rb")
        except OSError:
            self.send_error(404)
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        self.end_headers()
        return f

    def send_response(self, code, message=None):
        self.status = code
        self.length = 0
        super().send_response(code, message)

    def send_header(self, keyword, value):
        if keyword.lower() == "content-length":
            self.length = int(value)
        super().send_header(keyword, value)

    def end_headers(self):
        name = self.path.split("?")[0].split("#")[0]
        # An error is looked at again: the file may yet come.
        if self.HASHED.search(name) and getattr(self, "status", 0) == 200:
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        super().end_headers()
        log = os.environ.get("MIRROWEND_SERVE_LOG")
        if log:
            with open(log, "a") as f:
                body = 0 if self.command == "HEAD" or self.status == 304 else getattr(self, "length", 0)
                f.write("%s %s %d %d\n" % (self.command, self.path, getattr(self, "status", 0), body))

    def log_message(self, fmt, *args):
        if os.environ.get("MIRROWEND_SERVE_QUIET") != "1":
            super().log_message(fmt, *args)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("site")
    ap.add_argument("--port", type=int, default=8000)
    ap.add_argument("--bind", default="127.0.0.1")
    args = ap.parse_args()
    handler = functools.partial(Handler, directory=args.site)
    server = http.server.ThreadingHTTPServer((args.bind, args.port), handler)
    print("Serving %s at http://%s:%d/" % (args.site, args.bind, args.port), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
