"""A month page of a 1,000-event calendar, whole process (hyperfine), beside the same
page from a local file: from the local radicale as a collection (first with no kept copy:
one CalDAV REPORT; then unchanged: one PROPFIND for its getctag), and the same calendar
as a web calendar from the test's own HTTPS server with an ETag (first with no copy, then
unchanged: 304). radicale sends no 304 to a GET or REPORT, and works out a collection's
getctag from all its events, so asking it costs it nearly as much as the REPORT.
Usage: live_calendar_bench.py DAVOK"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fetch"))
import live_servers as servers  # noqa: E402

EVENTS = 1000


def main():
    davok = os.path.abspath(sys.argv[1])
    scratch = tempfile.mkdtemp(prefix="davok-live-bench-")
    try:
        certs = servers.make_certificates(scratch)
        radicale = servers.Radicale(scratch, certs)
        radicale.start()
        try:
            status, body = radicale.request("MKCALENDAR", "/alice/big/")
            assert status == 201, body
            events = [servers.event("e%d" % i, "2027%02d%02d" % (1 + i % 12, 1 + i % 28), "Event %d" % i,
                                    None if i % 3 else "%02d%02d" % (8 + i % 10, (i * 7) % 60))
                      for i in range(EVENTS)]
            whole = servers.calendar(*events)
            status, body = radicale.request("PUT", "/alice/big/", whole.encode(), {"Content-Type": "text/calendar"})
            assert status in (201, 204), (status, body)
            home = os.path.join(scratch, "home")
            os.mkdir(home)
            with open(os.path.join(home, ".netrc"), "w") as f:
                f.write("machine 127.0.0.1 login %s password %s\n" % (servers.USER, servers.PASSWORD))
            os.chmod(os.path.join(home, ".netrc"), 0o600)
            with open(os.path.join(scratch, "big.ics"), "w") as f:
                f.write(whole)
            own = servers.OwnServer(certs["cert"], certs["key"])
            own.answers["/big.ics"] = servers.Answer(body=whole.encode(), etag='"big-1"')
            folders = {}
            for name, target in [("local", "big.ics"), ("collection", radicale.url("/alice/big/")),
                                 ("get", own.url("/big.ics"))]:
                folder = os.path.join(scratch, name)
                os.mkdir(folder)
                if name == "local":
                    shutil.copy(os.path.join(scratch, "big.ics"), folder)
                with open(os.path.join(folder, "DAVOK.HOL"), "w") as f:
                    f.write("[Sections]\nBig=\n[Big]\n@include %s, T\n" % target)
                with open(os.path.join(folder, "DAVOK.INI"), "w") as f:
                    f.write("[DAVOK]\nHolidays=Big\nPrintQuotes=1\n")
                folders[name] = folder
            env = dict(os.environ, HOME=home, XDG_CACHE_HOME=os.path.join(scratch, "cache"),
                       SSL_CERT_FILE=certs["ca"], QT_QPA_PLATFORM="offscreen")
            for key in ("http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"):
                env.pop(key, None)
            png = os.path.join(scratch, "page.png")

            def render(name):
                return "%s render --dir %s --type month --date 2027-03-01 --output %s" % (davok, folders[name], png)

            cache = os.path.join(scratch, "cache")
            # Each once beforehand, so that the unchanged runs find their copy.
            for name in folders:
                subprocess.run(render(name), shell=True, check=True, env=env)
            subprocess.run(
                ["hyperfine", "--shell=none", "--warmup", "3", "--min-runs", "20",
                 "--command-name", "local file", "--prepare", "true", render("local"),
                 "--command-name", "collection, first run (REPORT, no copy)",
                 "--prepare", "rm -rf " + cache, render("collection"),
                 "--command-name", "collection, unchanged (getctag)", "--prepare", "true", render("collection"),
                 "--command-name", "web calendar, first run (GET, no copy)", "--prepare", "rm -rf " + cache,
                 render("get"),
                 "--command-name", "web calendar, unchanged (304)", "--prepare", "true", render("get")],
                check=True, env=env)
            own.stop()
        finally:
            radicale.stop()
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
