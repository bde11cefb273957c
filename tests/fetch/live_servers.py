"""The servers of the live-calendar tests, all on 127.0.0.1: a test CA and certificates
made with openssl, Debian's radicale with TLS and an htpasswd user, and a small HTTPS
server of the test's own whose answers each path chooses."""
import http.server
import os
import re
import socket
import ssl
import subprocess
import threading
import time
import urllib.parse

USER = "alice"
PASSWORD = "s3cret-pass"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def openssl(*args):
    subprocess.run(["openssl", *args], check=True, capture_output=True)


def make_certificates(folder):
    """A CA, a server certificate for 127.0.0.1 signed by it, and a self-signed one that
    nobody trusts. Returns the paths in a dict."""
    p = lambda name: os.path.join(folder, name)
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=DAVOK test CA",
            "-keyout", p("ca.key"), "-out", p("ca.pem"))
    with open(p("ext.cnf"), "w") as f:
        f.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n")
    openssl("req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout", p("server.key"),
            "-out", p("server.csr"))
    openssl("x509", "-req", "-in", p("server.csr"), "-CA", p("ca.pem"), "-CAkey", p("ca.key"), "-CAcreateserial",
            "-days", "2", "-extfile", p("ext.cnf"), "-out", p("server.pem"))
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
            "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", p("stranger.key"), "-out", p("stranger.pem"))
    return {"ca": p("ca.pem"), "cert": p("server.pem"), "key": p("server.key"),
            "stranger_cert": p("stranger.pem"), "stranger_key": p("stranger.key")}


def wait_for_port(port, timeout=20):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=1):
                return
        except OSError:
            time.sleep(0.1)
    raise RuntimeError("nothing listens on port %d" % port)


class Radicale:
    """radicale on 127.0.0.1 with TLS and the user alice."""

    def __init__(self, folder, certs, log_requests=False):
        self.folder = folder
        self.port = free_port()
        with open(os.path.join(folder, "users"), "w") as f:
            f.write("%s:%s\n" % (USER, PASSWORD))
        self.config = os.path.join(folder, "radicale.conf")
        with open(self.config, "w") as f:
            f.write("[server]\nhosts = 127.0.0.1:%d\nssl = True\ncertificate = %s\nkey = %s\n"
                    "[auth]\ntype = htpasswd\nhtpasswd_filename = %s\nhtpasswd_encryption = plain\n"
                    "[storage]\nfilesystem_folder = %s\n[rights]\ntype = owner_only\n"
                    "[logging]\nlevel = %s\n"
                    % (self.port, certs["cert"], certs["key"], os.path.join(folder, "users"),
                       os.path.join(folder, "storage"), "info" if log_requests else "warning"))
        self.context = ssl.create_default_context(cafile=certs["ca"])
        self.process = None

    def start(self):
        with open(os.path.join(self.folder, "radicale.log"), "ab") as log:
            self.process = subprocess.Popen(["radicale", "--config", self.config], stdout=log, stderr=log)
        wait_for_port(self.port)

    def stop(self):
        if self.process:
            self.process.terminate()
            self.process.wait(timeout=20)
            self.process = None

    def request(self, method, path, body=b"", headers=None):
        import base64
        import http.client
        connection = http.client.HTTPSConnection("127.0.0.1", self.port, context=self.context, timeout=20)
        auth = base64.b64encode(("%s:%s" % (USER, PASSWORD)).encode()).decode()
        all_headers = {"Authorization": "Basic " + auth}
        all_headers.update(headers or {})
        connection.request(method, path, body=body, headers=all_headers)
        response = connection.getresponse()
        data = response.read()
        connection.close()
        return response.status, data

    def url(self, path):
        return "https://%s@127.0.0.1:%d%s" % (USER, self.port, path)

    def requests(self):
        """(method, path) of each request radicale logged (with log_requests), in order."""
        with open(os.path.join(self.folder, "radicale.log"), encoding="utf-8", errors="replace") as f:
            return re.findall(r"\[INFO\] (\w+) request for '([^']*)'", f.read())


def event(uid, date, summary, time_of_day=None):
    start = "DTSTART;VALUE=DATE:%s" % date if time_of_day is None else "DTSTART:%sT%s00Z" % (date, time_of_day)
    return ("BEGIN:VEVENT\r\nUID:%s\r\nDTSTAMP:20240101T000000Z\r\n%s\r\nSUMMARY:%s\r\nEND:VEVENT\r\n"
            % (uid, start, summary))


def calendar(*events):
    return ("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//DAVOK tests//EN\r\n" + "".join(events) +
            "END:VCALENDAR\r\n")


class Answer:
    """What the own server answers on one path."""

    def __init__(self, status=200, body=b"", content_type="text/calendar", etag=None, headers=None,
                 stream_bytes=0, hang=False, no_length=False, login=None):
        self.status, self.body, self.content_type, self.etag = status, body, content_type, etag
        self.login = login  # (user, password) that the request must carry
        self.headers = headers or {}
        self.stream_bytes, self.hang, self.no_length = stream_bytes, hang, no_length


class OwnServer:
    """An HTTPS (or, with cert None, plain HTTP) server on 127.0.0.1 that answers each path
    as `answers` says (a GET by the path, a PROPFIND or REPORT by "METHOD path") and keeps
    the request headers it saw."""

    def __init__(self, cert=None, key=None):
        self.answers = {}
        self.seen = []
        owner = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"
            # Each write of the handler is a packet of its own; Nagle would hold them back.
            disable_nagle_algorithm = True

            def log_message(self, *args):
                pass

            def do_PROPFIND(self):
                # As a server that knows no WebDAV, unless the path has an answer for the method.
                self.rfile.read(int(self.headers.get("Content-Length", "0")))
                if self.command + " " + urllib.parse.urlsplit(self.path).path not in owner.answers:
                    owner.seen.append((self.command, self.path, dict(self.headers)))
                    self.send_error(501)
                    return
                self.do_GET()

            do_REPORT = do_PROPFIND

            def do_GET(self):
                owner.seen.append((self.command, self.path, dict(self.headers)))
                path = urllib.parse.urlsplit(self.path).path
                answer = owner.answers.get(path if self.command == "GET" else self.command + " " + path)
                if answer is None:
                    answer = Answer(404, b"missing", "text/plain")
                if answer.hang:
                    time.sleep(60)
                    return
                if answer.login:
                    import base64
                    expected = "Basic " + base64.b64encode(("%s:%s" % answer.login).encode()).decode()
                    if self.headers.get("Authorization") != expected:
                        self.send_response(401)
                        self.send_header("WWW-Authenticate", 'Basic realm="calendars"')
                        self.send_header("Content-Length", "0")
                        self.end_headers()
                        return
                if answer.etag and self.headers.get("If-None-Match") == answer.etag:
                    self.send_response(304)
                    self.send_header("ETag", answer.etag)
                    self.send_header("Content-Length", "0")
                    self.end_headers()
                    return
                self.send_response(answer.status)
                if answer.content_type:
                    self.send_header("Content-Type", answer.content_type)
                if answer.etag:
                    self.send_header("ETag", answer.etag)
                for name, value in answer.headers.items():
                    self.send_header(name, value)
                if answer.stream_bytes:
                    self.send_header("Connection", "close")
                    self.end_headers()
                    chunk = b"X" * 65536
                    sent = 0
                    try:
                        while sent < answer.stream_bytes:
                            self.wfile.write(chunk)
                            sent += len(chunk)
                    except OSError:
                        pass
                    self.close_connection = True
                    return
                if answer.no_length:
                    self.send_header("Connection", "close")
                    self.end_headers()
                    self.wfile.write(answer.body)
                    self.close_connection = True
                    return
                self.send_header("Content-Length", str(len(answer.body)))
                self.end_headers()
                self.wfile.write(answer.body)

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.server.daemon_threads = True
        self.tls = cert is not None
        if cert:
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(cert, key)
            self.server.socket = context.wrap_socket(self.server.socket, server_side=True)
        self.port = self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def url(self, path):
        return "%s://127.0.0.1:%d%s" % ("https" if self.tls else "http", self.port, path)

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


class SilentServer:
    """Accepts connections and never says a word."""

    def __init__(self):
        self.socket = socket.socket()
        self.socket.bind(("127.0.0.1", 0))
        self.socket.listen(8)
        self.port = self.socket.getsockname()[1]
        self.held = []
        self.thread = threading.Thread(target=self._accept, daemon=True)
        self.thread.start()

    def _accept(self):
        while True:
            try:
                connection, _ = self.socket.accept()
            except OSError:
                return
            self.held.append(connection)

    def stop(self):
        self.socket.close()
        for connection in self.held:
            connection.close()
