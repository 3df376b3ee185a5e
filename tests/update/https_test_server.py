"""Local servers for the WinHTTP transport test: HTTPS with a test
certificate on one port, plain HTTP on another. Prints both ports."""
import http.server
import socketserver
import ssl
import sys
import threading

FEED = b'{"tag_name": "v1.0.1", "assets": []}'


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def answer(self, status, body, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        if body is not None:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if body:
            self.wfile.write(body)

    def do_GET(self):
        if self.path == "/feed":
            self.answer(200, FEED)
        elif self.path == "/redirect-https":
            self.answer(302, b"", [("Location", "https://localhost:%d/feed" % self.server.https_port)])
        elif self.path == "/redirect-relative":
            self.answer(301, b"", [("Location", "/feed")])
        elif self.path == "/redirect-loop":
            self.answer(302, b"", [("Location", "/redirect-loop")])
        elif self.path == "/redirect-http":
            self.answer(302, b"", [("Location", "http://localhost:%d/feed" % self.server.http_port)])
        elif self.path == "/cut":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"x" * 10)
            self.close_connection = True
        elif self.path == "/endless":
            self.send_response(200)
            self.send_header("Connection", "close")
            self.end_headers()
            for _ in range(64):
                self.wfile.write(b"y" * 4096)
            self.close_connection = True
        else:
            self.answer(404, b"not found")

    def log_message(self, *args):
        pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def main():
    certificate, key = sys.argv[1], sys.argv[2]
    secure = Server(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate, key)
    secure.socket = context.wrap_socket(secure.socket, server_side=True)
    plain = Server(("127.0.0.1", 0), Handler)
    for server in (secure, plain):
        server.https_port = secure.server_address[1]
        server.http_port = plain.server_address[1]
    threading.Thread(target=plain.serve_forever, daemon=True).start()
    print(secure.server_address[1], plain.server_address[1], flush=True)
    secure.serve_forever()


main()
