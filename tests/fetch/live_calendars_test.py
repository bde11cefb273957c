"""davok with calendars on servers, against the real thing on 127.0.0.1: radicale as a
CalDAV server over TLS, a web calendar from a server of the test's own, and the faults
that a fetch must survive within its bounds. Usage: live_calendars_test.py DAVOK"""
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import live_servers as servers  # noqa: E402

DAVOK = None
# The whole fetch may take 30 s; a little more for starting davok under the sanitizers.
BOUND_SECONDS = 40


class LiveCase(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="davok-live-")
        cls.certs = servers.make_certificates(cls.scratch)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def setUp(self):
        self.dir = tempfile.mkdtemp(dir=self.scratch)
        self.home = os.path.join(self.dir, "home")
        os.mkdir(self.home)
        self.env = {k: v for k, v in os.environ.items()
                    if k.lower() not in ("http_proxy", "https_proxy", "all_proxy", "no_proxy",
                                         "dbus_session_bus_address", "xdg_cache_home", "ssl_cert_dir")}
        self.env.update(HOME=self.home, XDG_CACHE_HOME=os.path.join(self.dir, "cache"),
                        SSL_CERT_FILE=self.certs["ca"], QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")

    def netrc(self, host_password, mode=0o600):
        path = os.path.join(self.home, ".netrc")
        with open(path, "w") as f:
            f.write("machine 127.0.0.1\n  login %s\n  password %s\n" % (servers.USER, host_password))
        os.chmod(path, mode)
        return path

    def holiday_file(self, *include_lines):
        path = os.path.join(self.dir, "DAVOK.HOL")
        with open(path, "w") as f:
            f.write("[Sections]\nLive=\n\n[Live]\nLocal day=mar 3, T\n")
            for line in include_lines:
                f.write(line + "\n")
        return path

    def davok(self, *args, env=None):
        started = time.monotonic()
        done = subprocess.run([DAVOK, *args], capture_output=True, text=True, env=env or self.env,
                              timeout=BOUND_SECONDS + 20)
        return done.returncode, done.stdout, done.stderr, time.monotonic() - started

    def holidays(self, holiday_file, start="2027-03-01", end="2027-03-31", env=None):
        return self.davok("holidays", "--dir", self.dir, "--file", holiday_file, "--set", "Live", "--from", start,
                          "--to", end, "--tz", "0", "--no-dst", env=env)

    def kept_copies(self):
        folder = os.path.join(self.dir, "cache", "davok")
        return sorted(os.listdir(folder)) if os.path.isdir(folder) else []


class RadicaleTest(LiveCase):
    """A CalDAV collection on radicale: included by URL, listed and drawn, changed on the
    server, and read from the kept copy once the server is gone."""

    def test_collection_lifecycle(self):
        radicale = servers.Radicale(self.dir, self.certs)
        radicale.start()
        try:
            status, body = radicale.request("MKCALENDAR", "/alice/family/")
            self.assertEqual(status, 201, body)
            for uid, date, summary, clock in [("a", "20270305", "Concert", None),
                                               ("b", "20270312", "Rehearsal", "1830"),
                                               ("c", "20270610", "Outside the month", None)]:
                status, body = radicale.request("PUT", "/alice/family/%s.ics" % uid,
                                                servers.calendar(servers.event(uid, date, summary, clock)).encode(),
                                                {"Content-Type": "text/calendar"})
                self.assertEqual(status, 201, body)
            self.netrc(servers.PASSWORD)
            hol = self.holiday_file("@include %s, H" % radicale.url("/alice/family/"))

            code, out, err, _ = self.holidays(hol)
            self.assertEqual(code, 0, err)
            self.assertIn("2027-03-03 text Local day", out)
            self.assertIn("2027-03-05 holiday Concert", out)
            self.assertIn("2027-03-12 holiday 18:30 Rehearsal", out)
            self.assertNotIn("Outside the month", out)

            with open(os.path.join(self.dir, "DAVOK.INI"), "w") as f:
                f.write("[DAVOK]\nHolidays=Live\nTimeZone=0\nUseDST=0\n")
            png = os.path.join(self.dir, "march.png")
            code, _, err, _ = self.davok("render", "--dir", self.dir, "--type", "month", "--date", "2027-03-01",
                                         "--output", png)
            self.assertEqual(code, 0, err)
            self.assertGreater(os.path.getsize(png), 1000)

            code, out, err, _ = self.davok("calendars", "--dir", self.dir)
            self.assertEqual(code, 0, err)
            self.assertRegex(out, r"^https://alice@127\.0\.0\.1:\d+/alice/family/\tcopy fetched \d+ seconds? ago, "
                                  r"for \d{4}-\d\d-\d\d to \d{4}-\d\d-\d\d\n$")
            code, out, err, _ = self.davok("calendars", "--dir", self.dir, "--refresh", "--from", "2027-03-01",
                                           "--to", "2027-03-31")
            self.assertEqual(code, 0, err)
            # The collection's tag is still the one that the copy was fetched with.
            self.assertRegex(out, r"/alice/family/\tunchanged; copy fetched \d+ seconds? ago, for 2027-03-01 to 2027-03-31\n$")

            status, _ = radicale.request("PUT", "/alice/family/d.ics",
                                         servers.calendar(servers.event("d", "20270320", "Added later")).encode(),
                                         {"Content-Type": "text/calendar"})
            self.assertEqual(status, 201)
            code, out, err, _ = self.holidays(hol)
            self.assertEqual(code, 0, err)
            self.assertIn("2027-03-20 holiday Added later", out)
        finally:
            radicale.stop()

        code, out, err, _ = self.holidays(hol)
        self.assertEqual(code, 0, err)
        self.assertIn("2027-03-20 holiday Added later", out)
        self.assertRegex(err, r"davok: https://alice@127\.0\.0\.1:\d+/alice/family/: no connection to the server.*"
                              r"; using the copy fetched \d+ seconds? ago")
        # Another period is not in the copy: the job stops, naming the URL.
        code, out, err, _ = self.holidays(hol, "2027-07-01", "2027-07-31")
        self.assertEqual(code, 1)
        self.assertIn("/alice/family/: no connection to the server", err)

    def test_collection_asked_again_only_when_changed(self):
        radicale = servers.Radicale(self.dir, self.certs, log_requests=True)
        radicale.start()
        try:
            self.assertEqual(radicale.request("MKCALENDAR", "/alice/club/")[0], 201)
            status, _ = radicale.request("PUT", "/alice/club/a.ics",
                                         servers.calendar(servers.event("a", "20270305", "Concert")).encode(),
                                         {"Content-Type": "text/calendar"})
            self.assertEqual(status, 201)
            self.netrc(servers.PASSWORD)
            hol = self.holiday_file("@include %s, H" % radicale.url("/alice/club/"))
            path = "/alice/club/"

            def job(start="2027-03-01", end="2027-03-31"):
                before = len(radicale.requests())
                code, out, err, _ = self.holidays(hol, start, end)
                self.assertEqual(code, 0, err)
                self.assertEqual(err, "")
                asked = [method for method, where in radicale.requests()[before:] if where == path]
                return out, asked

            # Without a copy there is no tag to compare: the REPORT alone. The next job learns
            # the tag; from then on an unchanged collection is asked its tag only.
            for expected in (["REPORT"], ["PROPFIND", "REPORT"], ["PROPFIND"], ["PROPFIND"]):
                out, asked = job()
                self.assertEqual(asked, expected)
                self.assertIn("2027-03-05 holiday Concert", out)
            # A part of the kept period is in the copy.
            out, asked = job("2027-03-02", "2027-03-09")
            self.assertEqual(asked, ["PROPFIND"])
            self.assertIn("2027-03-05 holiday Concert", out)

            status, _ = radicale.request("PUT", "/alice/club/b.ics",
                                         servers.calendar(servers.event("b", "20270321", "Added later")).encode(),
                                         {"Content-Type": "text/calendar"})
            self.assertEqual(status, 201)
            out, asked = job()
            self.assertEqual(asked, ["PROPFIND", "REPORT"])
            self.assertIn("2027-03-21 holiday Added later", out)
            self.assertEqual(job()[1], ["PROPFIND"])
            # An event moved within the month, and one deleted: each changes the tag.
            status, _ = radicale.request("PUT", "/alice/club/b.ics",
                                         servers.calendar(servers.event("b", "20270322", "Moved")).encode(),
                                         {"Content-Type": "text/calendar"})
            self.assertIn(status, (201, 204))
            out, asked = job()
            self.assertEqual(asked, ["PROPFIND", "REPORT"])
            self.assertIn("2027-03-22 holiday Moved", out)
            self.assertNotIn("Added later", out)
            self.assertEqual(radicale.request("DELETE", "/alice/club/a.ics")[0], 200)
            out, asked = job()
            self.assertEqual(asked, ["PROPFIND", "REPORT"])
            self.assertNotIn("Concert", out)

            # A page job fetches while it prepares its drawing, and once.
            with open(os.path.join(self.dir, "DAVOK.INI"), "w") as f:
                f.write("[DAVOK]\nHolidays=Live\n")
            for page_type, date, expected in (("month", "2027-03-10", ["PROPFIND"]), ("week", "2027-03-10", ["PROPFIND"]),
                                              ("week", "2027-03-31", ["REPORT"])):
                before = len(radicale.requests())
                code, _, err, _ = self.davok("render", "--dir", self.dir, "--type", page_type, "--date", date,
                                             "--output", os.path.join(self.dir, "page.png"))
                self.assertEqual(code, 0, err)
                self.assertEqual([m for m, where in radicale.requests()[before:] if where == path], expected)

            # Another period is not in the copy: asked for it at once.
            out, asked = job("2027-07-01", "2027-07-31")
            self.assertEqual(asked, ["REPORT"])
            self.assertNotIn("Moved", out)
        finally:
            radicale.stop()

    def test_wrong_password_and_open_netrc(self):
        radicale = servers.Radicale(self.dir, self.certs)
        radicale.start()
        try:
            status, _ = radicale.request("MKCALENDAR", "/alice/work/")
            self.assertEqual(status, 201)
            url = radicale.url("/alice/work/")
            hol = self.holiday_file("@include " + url)
            netrc = self.netrc("wrong")
            code, _, err, took = self.holidays(hol)
            self.assertEqual(code, 1)
            self.assertIn(url + ": the server refused the user name and password from " + netrc + " (HTTP 401)", err)
            self.assertLess(took, BOUND_SECONDS)

            netrc = self.netrc(servers.PASSWORD, 0o644)
            code, _, err, _ = self.holidays(hol)
            self.assertEqual(code, 1)
            self.assertIn("Refused %s: others may read it" % netrc, err)
            self.assertIn(url + ": the server wants a password (HTTP 401); DAVOK looks for it in " + netrc, err)
            self.assertEqual(self.kept_copies(), [])
        finally:
            radicale.stop()


class WebCalendarTest(LiveCase):
    """A web calendar from the test's own HTTPS server."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.server = servers.OwnServer(cls.certs["cert"], cls.certs["key"])

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        super().tearDownClass()

    def test_second_run_is_conditional(self):
        self.server.answers["/club.ics"] = servers.Answer(
            body=servers.calendar(servers.event("x", "20270309", "Club night")).encode(), etag='"v1"')
        hol = self.holiday_file("@include " + self.server.url("/club.ics").replace("https://", "webcals://"))
        self.server.seen.clear()
        for _ in range(2):
            code, out, err, _ = self.holidays(hol)
            self.assertEqual(code, 0, err)
            self.assertIn("2027-03-09 text Club night", out)
        self.assertEqual(len(self.server.seen), 2)
        first, second = self.server.seen[0][2], self.server.seen[1][2]
        self.assertNotIn("If-None-Match", first)
        self.assertEqual(second.get("If-None-Match"), '"v1"')
        self.assertRegex(first.get("User-Agent", ""), r"^DAVOK/2\.0")
        self.assertIn("gzip", first.get("Accept-Encoding", ""))

    def test_collection_without_a_tag(self):
        # A server that gives no getctag, or knows no PROPFIND: each job asks with the REPORT.
        body = ('<?xml version="1.0"?><multistatus xmlns="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav"><response>'
                '<href>/x/a.ics</href><propstat><prop><C:calendar-data>%s</C:calendar-data></prop>'
                '<status>HTTP/1.1 200 OK</status></propstat></response></multistatus>'
                % servers.calendar(servers.event("t", "20270316", "Tagless")).replace("\r", "&#13;")).encode()
        no_tag = ('<?xml version="1.0"?><multistatus xmlns="DAV:" xmlns:CS="http://calendarserver.org/ns/">'
                  '<response><href>/x/</href><propstat><prop><CS:getctag/></prop>'
                  '<status>HTTP/1.1 404 Not Found</status></propstat></response></multistatus>').encode()
        for name, answer in [("207 without the tag", servers.Answer(207, no_tag, "application/xml")),
                             ("403", servers.Answer(403, b"no", "text/plain")),
                             ("404", servers.Answer(404, b"no", "text/plain")),
                             ("405", servers.Answer(405, b"no", "text/plain")),
                             ("no PROPFIND", None)]:
            with self.subTest(name):
                path = "/%s/" % name.replace(" ", "-")
                self.server.answers["REPORT " + path] = servers.Answer(207, body, "application/xml")
                if answer:
                    self.server.answers["PROPFIND " + path] = answer
                hol = self.holiday_file("@include " + self.server.url(path))
                self.server.seen.clear()
                for _ in range(2):
                    code, out, err, _ = self.holidays(hol)
                    self.assertEqual(code, 0, err)
                    self.assertEqual(err, "")
                    self.assertIn("2027-03-16 text Tagless", out)
                self.assertEqual([method for method, _, _ in self.server.seen], ["REPORT", "PROPFIND", "REPORT"])
                self.assertEqual(self.server.seen[1][2].get("Depth"), "0")
                self.assertEqual(self.server.seen[2][2].get("Depth"), "1")

    def test_bad_bodies_leave_the_copy(self):
        good = servers.calendar(servers.event("g", "20270311", "Good copy")).encode()
        url = self.server.url("/changing.ics")
        hol = self.holiday_file("@include " + url)
        self.server.answers["/changing.ics"] = servers.Answer(body=good)
        code, out, err, _ = self.holidays(hol)
        self.assertEqual(code, 0, err)
        copies = self.kept_copies()
        copy_bytes = {}
        for name in copies:
            with open(os.path.join(self.dir, "cache", "davok", name), "rb") as f:
                copy_bytes[name] = f.read()
        cases = [
            ("HTML", servers.Answer(body=b"<html><body>Login</body></html>", content_type="text/html"),
             " is not an iCalendar file"),
            ("truncated", servers.Answer(body=good[:-20], no_length=True), " is not an iCalendar file"),
            ("wrong type", servers.Answer(body=good, content_type="image/png"),
             " is not an iCalendar file (Content-Type image/png)"),
            # Shorter than its Content-Length says.
            ("cut off", servers.Answer(body=good, no_length=True, headers={"Content-Length": str(len(good) + 100)}),
             " is not an iCalendar file: the body ended early"),
        ]
        for name, answer, message in cases:
            with self.subTest(name):
                self.server.answers["/changing.ics"] = answer
                code, out, err, _ = self.holidays(hol)
                self.assertEqual(code, 0, err)
                self.assertIn("davok: " + url + message, err)
                self.assertIn("using the copy fetched", err)
                self.assertIn("2027-03-11 text Good copy", out)
                for kept, data in copy_bytes.items():
                    with open(os.path.join(self.dir, "cache", "davok", kept), "rb") as f:
                        self.assertEqual(f.read(), data)


class FaultTest(LiveCase):
    """Each fault ends within the bounds with a message naming the URL, and keeps no copy."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.server = servers.OwnServer(cls.certs["cert"], cls.certs["key"])
        cls.stranger = servers.OwnServer(cls.certs["stranger_cert"], cls.certs["stranger_key"])
        cls.silent = servers.SilentServer()
        cls.server.answers["/passwd"] = servers.Answer(302, b"", None, headers={"Location": "file:///etc/passwd"})
        cls.server.answers["/plain"] = servers.Answer(302, b"", None, headers={"Location": "http://127.0.0.1:1/x.ics"})
        cls.server.answers["/huge.ics"] = servers.Answer(stream_bytes=20 * 1024 * 1024)
        cls.server.answers["/huge-said.ics"] = servers.Answer(
            body=b"", headers={"Content-Length": str(20 * 1024 * 1024)}, no_length=True)
        cls.server.answers["/gone.ics"] = servers.Answer(404, b"gone", "text/plain")
        cls.server.answers["/slow.ics"] = servers.Answer(hang=True)
        cls.stranger.answers["/cal.ics"] = servers.Answer(body=servers.calendar().encode())

    @classmethod
    def tearDownClass(cls):
        for server in (cls.server, cls.stranger, cls.silent):
            server.stop()
        super().tearDownClass()

    def check_fault(self, url, message, env=None):
        hol = self.holiday_file("@include " + url)
        code, out, err, took = self.holidays(hol, env=env)
        self.assertEqual(code, 1, out)
        self.assertIn(url, err)
        self.assertIn(message, err)
        self.assertLess(took, BOUND_SECONDS)
        self.assertEqual(self.kept_copies(), [])

    def test_untrusted_certificate(self):
        self.check_fault(self.stranger.url("/cal.ics"), "the certificate is not trusted")

    def test_never_answers(self):
        self.check_fault("https://127.0.0.1:%d/cal.ics" % self.silent.port, "no answer in time")

    def test_headers_that_never_come(self):
        # Connected and through TLS, then silence: the whole fetch's 30 s end it.
        self.check_fault(self.server.url("/slow.ics"), "no answer in time")

    def test_redirect_to_a_file(self):
        self.check_fault(self.server.url("/passwd"), "a redirect to a scheme other than http or https")

    def test_redirect_from_https_to_http(self):
        self.check_fault(self.server.url("/plain"), "a redirect to a scheme other than http or https, or from https to http")

    def test_body_too_large(self):
        self.check_fault(self.server.url("/huge.ics"), "the calendar is larger than 16 MB")
        self.check_fault(self.server.url("/huge-said.ics"), "the calendar is larger than 16 MB")

    def test_http_status(self):
        self.check_fault(self.server.url("/gone.ics"), "the server answered HTTP 404")
        # The test's server knows no REPORT.
        self.check_fault(self.server.url("/feeds/"), "the server answered HTTP 501; a URL ending in / is asked as a "
                                                     "CalDAV collection")

    def test_host_that_does_not_resolve(self):
        # In a network namespace of its own, the name lookup cannot leave the machine.
        probe = subprocess.run(["unshare", "-n", "true"], capture_output=True)
        if probe.returncode != 0:
            self.skipTest("no network namespace here (unshare -n: %s)" % probe.stderr.decode().strip())
        url = "https://calendar.example.invalid/cal.ics"
        hol = self.holiday_file("@include " + url)
        done = subprocess.run(["unshare", "-n", DAVOK, "holidays", "--dir", self.dir, "--file", hol, "--set", "Live",
                               "--from", "2027-03-01", "--to", "2027-03-31"], capture_output=True, text=True,
                              env=self.env, timeout=BOUND_SECONDS + 20)
        self.assertEqual(done.returncode, 1)
        self.assertIn(url + ": the host name does not resolve", done.stderr)

    def test_no_password_over_plain_http(self):
        plain = servers.OwnServer()
        try:
            plain.answers["/private.ics"] = servers.Answer(401, b"", "text/plain",
                                                           headers={"WWW-Authenticate": 'Basic realm="x"'})
            self.netrc(servers.PASSWORD)
            # 127.0.0.1 is the loopback address, where plain http may carry a password.
            self.check_fault(plain.url("/private.ics"), "the server refused the user name and password")
            self.assertTrue(any("Authorization" in headers for _, _, headers in plain.seen))
        finally:
            plain.stop()


KEYRING_SCRIPT = r"""
set -eu
export XDG_RUNTIME_DIR="$1"
printf %s unlock-words | gnome-keyring-daemon --unlock --components=secrets >/dev/null ||
  { echo "gnome-keyring-daemon did not start" >&2; exit 77; }
printf %s "$2" | secret-tool store --label="DAVOK test" xdg:schema org.gnome.keyring.NetworkPassword \
  server 127.0.0.1 protocol https user alice || { echo "secret-tool could not store the password" >&2; exit 77; }
shift 2
exec "$@"
"""


class KeyringTest(LiveCase):
    """A network password of the Secret Service: gnome-keyring-daemon on a session bus of
    the test's own."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.server = servers.OwnServer(cls.certs["cert"], cls.certs["key"])
        cls.server.answers["/private.ics"] = servers.Answer(
            body=servers.calendar(servers.event("k", "20270317", "From the keyring")).encode(),
            login=(servers.USER, servers.PASSWORD))

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        super().tearDownClass()

    def run_with_keyring(self, stored_password, *davok_args):
        for tool in ("dbus-run-session", "gnome-keyring-daemon", "secret-tool"):
            if not shutil.which(tool):
                self.skipTest("%s is not installed" % tool)
        runtime = tempfile.mkdtemp(dir=self.dir)
        os.chmod(runtime, 0o700)
        done = subprocess.run(["dbus-run-session", "--", "sh", "-c", KEYRING_SCRIPT, "keyring", runtime,
                               stored_password, DAVOK, *davok_args], capture_output=True, text=True, env=self.env,
                              timeout=BOUND_SECONDS + 20)
        if done.returncode == 77:
            self.skipTest("no Secret Service here: " + done.stderr.strip())
        return done

    def test_password_from_the_keyring(self):
        # With the user in the URL, and without: the one user the keyring holds for the server.
        for url in ("https://alice@127.0.0.1:%d/private.ics" % self.server.port,
                    "https://127.0.0.1:%d/private.ics" % self.server.port):
            with self.subTest(url):
                hol = self.holiday_file("@include " + url)
                args = ("holidays", "--dir", self.dir, "--file", hol, "--set", "Live", "--from", "2027-03-01",
                        "--to", "2027-03-31")
                shutil.rmtree(os.path.join(self.dir, "cache"), ignore_errors=True)
                done = self.run_with_keyring(servers.PASSWORD, *args)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertIn("2027-03-17 text From the keyring", done.stdout)

                shutil.rmtree(os.path.join(self.dir, "cache"))
                done = self.run_with_keyring("not-the-password", *args)
                self.assertEqual(done.returncode, 1, done.stdout)
                self.assertIn(url + ": the server refused the user name and password from the keyring (HTTP 401)",
                              done.stderr)


class BadUrlTest(LiveCase):
    """Include lines whose URL is malformed: a message naming the set and the line."""

    def test_bad_urls(self):
        for line, reason in [
            ("@include ftp://example.org/cal.ics", "unknown scheme 'ftp'"),
            ("@include https://exa mple.org/cal.ics", None),
            ("@include https://example.org/a\x01b.ics", "control character"),
            ("@include https:///cal.ics", "no host"),
            ("@include https://user:pw@example.org/cal.ics", "holds a password"),
        ]:
            with self.subTest(line):
                hol = self.holiday_file(line)
                code, out, err, _ = self.holidays(hol)
                self.assertEqual(code, 1, out)
                self.assertIn("[Live]", err)
                self.assertIn(line, err)
                if reason:
                    self.assertIn(reason, err)
                self.assertEqual(self.kept_copies(), [])


if __name__ == "__main__":
    DAVOK = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
