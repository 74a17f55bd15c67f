// The game's save records as a .NET program declares them: the same class
// names, the same stored members in the same order, run-time members marked
// [NonSerialized]. Constructors give the defaults of a new record, as the
// game's own do. Keep in step with src/persistence/GameSchema.cpp.
using System;
using System.Collections.Generic;

[Serializable]
public class Coordinates {
    public int X;
    public int Y;
    public int Z;
    public Coordinates() {}
    public Coordinates(int y, int x, int z) { X = x; Y = y; Z = z; }
}

[Serializable]
public class Vector3s {
    public float x;
    public float y;
    public float z;
    public Vector3s(float xx, float yy, float zz) { x = xx; y = yy; z = zz; }
}

[Serializable]
public class ObjectToDraw {
    public string Parent;
    public string Name;
    public Vector3s Rotate;
    public ObjectToDraw(string name, float rx, float ry, float rz, string parent) {
        Name = name; Rotate = new Vector3s(rx, ry, rz); Parent = parent;
    }
}

[Serializable]
public class ElevatorStop {
    [NonSerialized] public object zapadnia;
    [NonSerialized] public object ElevatorGameObject;
    public string elevatorType;
    public int floorNr;
    public Coordinates coordinates;
    public bool up;
    public bool down;
    public ElevatorStop(int floor, Coordinates cell, bool goesUp, bool goesDown, string type) {
        floorNr = floor; coordinates = cell; up = goesUp; down = goesDown; elevatorType = type;
    }
}

[Serializable]
public class ElevatorControl {
    public bool onTarget;
    public int stopY;
    public bool isstopY;
    public int thisNrInElevatorStops;
    public int defaultNrInElevatorStops;
    public Coordinates nirestWaterPool;
    public Coordinates ElevatorControlCoordinates;
    public Coordinates DefaultPositionCoordinates;
    public List<ElevatorStop> ElevatorStops;
    public ElevatorControl(int thisNr, Coordinates cell, List<ElevatorStop> stops, int defaultNr, Coordinates defaultCell) {
        thisNrInElevatorStops = thisNr; ElevatorControlCoordinates = cell; ElevatorStops = stops;
        defaultNrInElevatorStops = defaultNr; DefaultPositionCoordinates = defaultCell;
    }
}

[Serializable]
public class Function {
    public bool isNearToElevatorStop;
    public bool funcRiverStart;
    public bool funcRiverEnd;
    public bool ShortSTARTelevator;
    public Coordinates ShortSTARTCoordinatesElevator = new Coordinates();
    public bool ShortENDelevator;
    public Coordinates ShortENDCoordinatesElevator = new Coordinates();
    public bool ShortSTARTplatform;
    public Coordinates ShortSTARTCoordinatesPlatform = new Coordinates();
    public bool ShortENDPlatform;
    public Coordinates ShortENDCoordinatesPlatform = new Coordinates();
    public bool isStairs;
    public bool drabina;
    public bool ElevatorRoad;
    public bool ElevatorStop;
    public bool ElevatorStopWidmo;
    public bool SHORT;
    public bool BRICK;
    public bool TOP;
    public bool END;
    public bool START;
}

static class Sides {
    public static Dictionary<string, bool> AllVisible() {
        var map = new Dictionary<string, bool>();
        map.Add("positiveX", true);
        map.Add("negativeX", true);
        map.Add("positiveZ", true);
        map.Add("negativeZ", true);
        return map;
    }
}

[Serializable]
public class Field {
    [NonSerialized] public bool isDrawed;
    [NonSerialized] public bool isRangeSet;
    [NonSerialized] public object flowerObject;
    [NonSerialized] public object flowerObject2;
    [NonSerialized] public object gift;
    [NonSerialized] public object magnes;
    [NonSerialized] public object range;
    [NonSerialized] public object hint;
    public bool draw = true;
    public ElevatorControl ElevatorPanel;
    public ElevatorControl HorizontalPanel;
    public List<ObjectToDraw> ObjectsToDraw = new List<ObjectToDraw>();
    public bool Forbiddenzone;
    public Function SpecialFunction = new Function();
    public int Road;
    public bool isTransit;
    public int Number = -1;
    public int SourceNnumber = -1;
    public int CorrectWay;
    public Dictionary<string, bool> VisibleFrom = Sides.AllVisible();
    public int[] flower;
    public int[] flower2;
}

[Serializable]
public class TopPoint {
    public Coordinates coordonates;
    public bool iWasHere;
    public TopPoint(Coordinates coord) { coordonates = coord; }
}

[Serializable]
public class ShortcutWay {
    public bool Road;
    public bool Correct;
    public int WayLong;
    public Coordinates From;
    public Coordinates To;
    public int NumFrom;
    public int NumTo;
}

[Serializable]
public class LongestRoad {
    public Coordinates Where;
    public int Number;
}

[Serializable]
public class CoverItem {
    public Coordinates Coordinates;
    public string VisibleFromKey;
    public string From;
}

[Serializable]
public class Step {
    public Coordinates Coordinates;
    public List<CoverItem> Cover = new List<CoverItem>();
}

[Serializable]
public class mainSave {
    public int lastAddNrEND;
    public int LastHintNrEND;
    public int lastAddNrPOINT;
    public int LastHintNrPOINT;
    public int lastAddNrSPECIAL;
    public int LastHintNrSPECIAL;
    public int targetsALL;
    public int targetsVisited;
    public int specialsALL;
    public int specialsVisited;
    public Dictionary<string, bool> heroVisibleFrom = Sides.AllVisible();
}

[Serializable]
public class Tower {
    public mainSave MainSave = new mainSave();
    public Coordinates heroPosition;
    [NonSerialized] public object heroObject;
    public List<ElevatorControl> DefaultElevatorStarts = new List<ElevatorControl>();
    public List<ElevatorControl> StationaryElevators = new List<ElevatorControl>();
    public List<ElevatorControl> HorizontalElevators = new List<ElevatorControl>();
    public List<ElevatorControl> ElevatorControls = new List<ElevatorControl>();
    public readonly bool OuterWalls;
    public readonly int X;
    public readonly int Z;
    public readonly int Y;
    public Coordinates Start = new Coordinates();
    public Coordinates End = new Coordinates();
    public List<Coordinates> TopList = new List<Coordinates>();
    public List<TopPoint> topTargetPoints = new List<TopPoint>();
    public List<TopPoint> topSpecialPoints = new List<TopPoint>();
    public List<ShortcutWay> ShortcutWays = new List<ShortcutWay>();
    public LongestRoad LongestRoad = new LongestRoad();
    public bool MoreTurns;
    public int visibleFromDirections;
    public readonly Field[,,] TowerMatrix;
    // Saved for the generator; nothing in this program reads them.
#pragma warning disable 414
    private int zone = 1;
    private int tueShortMinLength = 2;
    private int falseShortMinLength;
    private Stack<Step> stos = new Stack<Step>();
    private bool ifPopThenTop = true;
#pragma warning restore 414

    public Tower(int x, int y, int z, bool outerWalls, bool moreTurns, int visibleFromDirectionsNum) {
        X = x; Y = y; Z = z; OuterWalls = outerWalls; MoreTurns = moreTurns;
        visibleFromDirections = visibleFromDirectionsNum;
        falseShortMinLength = x;
        TowerMatrix = new Field[y, x, z];
        for (int fy = 0; fy < y; ++fy)
            for (int fx = 0; fx < x; ++fx)
                for (int fz = 0; fz < z; ++fz) TowerMatrix[fy, fx, fz] = new Field();
    }

    public void Push(Step s) { stos.Push(s); }
}

[Serializable]
public class pointsSave {
    public List<TopPoint> topTargetPoints;
    public List<TopPoint> topSpecialPoints;
    public int targetsALL;
    public int targetsVisited;
    public int specialsALL;
    public int specialsVisited;
    public pointsSave(List<TopPoint> targets, List<TopPoint> specials) { topTargetPoints = targets; topSpecialPoints = specials; }
}

[Serializable]
public class heroSave {
    public Coordinates hp;
    public Dictionary<string, bool> heroVisibleFrom;
    public bool loadNextLevel;
    public bool reloadLevel;
    public bool newGame;
    public int currentLevel;
    public heroSave(Coordinates cell, Dictionary<string, bool> sides, bool nextLevelDue, int level) {
        hp = cell; heroVisibleFrom = sides; loadNextLevel = nextLevelDue; currentLevel = level;
    }
}
