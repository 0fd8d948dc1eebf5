#!/usr/bin/env python3
"""A stand-in RFC 3161 time-stamp server on 127.0.0.1, for the signing check.

It answers a time-stamp query (Content-Type application/timestamp-query)
with a reply that openssl ts signs with the key and certificate given, and
refuses any other request, such as a legacy Authenticode one, with 415.
Prints its port, then serves until it is ended.

usage: timestamp-server.py TSA_KEY TSA_CERTIFICATE WORK_DIR
"""
import http.server
import pathlib
import subprocess
import sys

key, certificate, work = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
config = work / "tsa.cnf"
config.write_text(f"""[ tsa ]
default_tsa = stand_in
[ stand_in ]
serial = {work / "tsa.serial"}
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256, sha384, sha512, sha1
ess_cert_id_alg = sha256
""")
(work / "tsa.serial").write_text("01\n")


class TimeStamps(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        query = self.rfile.read(int(self.headers["Content-Length"]))
        if self.headers.get("Content-Type") != "application/timestamp-query":
            self.send_error(415, "not an RFC 3161 time-stamp query")
            return
        reply = subprocess.run(["openssl", "ts", "-reply", "-config", str(config), "-queryfile", "/dev/stdin",
                                "-inkey", key, "-signer", certificate, "-out", "/dev/stdout"],
                               input=query, capture_output=True, check=True).stdout
        self.send_response(200)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)

    def log_message(self, format, *args):
        sys.stderr.write(f"{self.headers.get('Content-Type')}: {format % args}\n")


server = http.server.HTTPServer(("127.0.0.1", 0), TimeStamps)
print(server.server_address[1], flush=True)
server.serve_forever()
